#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. Items are kept in
// order of their start time (ties in the order they were added); playing
// forward visits them in that order, playing back in the reverse one. Each
// frame touches only the items whose span the playhead crossed.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  // False (with a log line) when the sequence or the tween cannot take part.
  bool Append(std::shared_ptr<TweenCore> tween);
  bool Join(std::shared_ptr<TweenCore> tween);
  bool Insert(float time, std::shared_ptr<TweenCore> tween);
  bool AppendInterval(float seconds);
  bool PrependInterval(float seconds);
  bool AppendCallback(std::function<void()> callback);
  bool InsertCallback(float time, std::function<void()> callback);

  int KillChildrenOf(EntityId target, bool complete) override;
  void ReleaseFunctions() override;
  void ResetCompletion() override;

 protected:
  void Render(const Playhead& head) override;
  void RenderStart() override;
  void OnDeath(bool quietly) override;
  bool SupportsIncremental() const override { return false; }

 private:
  struct Item {
    double time = 0;
    double span = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };

  bool CanEdit() const;
  bool CanTake(const TweenCore* tween) const;
  bool CheckTime(float& time, const char* what) const;
  void Place(Item item);
  void StartPass(int pass);
  bool PassForward(int pass) const;
  double TimelineAt(const Playhead& head) const;
  void Sweep(double to);
  bool SweepForward(double from, double to);
  bool SweepBack(double from, double to);
  bool Play(Item& item, double local, bool forward);
  void RewindChildren();

  std::vector<Item> items_;
  double length_ = 0;
  double lastStart_ = 0;   // where Join places the next tween
  int pass_ = -1;          // the loop being played; -1 before the first frame
  double position_ = 0;    // on the timeline, within the pass
  bool freshPass_ = true;  // the pass's first sweep also takes items right at its start
};

}  // namespace engine
