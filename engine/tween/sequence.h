#pragma once
#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class SequenceCore;

// A timeline of tweens and callbacks that plays as one tween: it has its own
// delay, loops (restart or yoyo), ease (linear by default), callbacks and
// target, and Kill(true) plays the rest of the timeline at once. A tween
// placed in it is driven by it alone (its own real-time flag and pausing no
// longer count), must not have started, and cannot loop endlessly. Build the
// whole timeline in the frame the sequence is made: once it plays it is fixed.
class Sequence : public Tween {
 public:
  Sequence() = default;
  static Sequence Create();

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start of the last item added (tween, callback or interval).
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything already placed later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);

 private:
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
  SequenceCore* Timeline() const;
};

}  // namespace engine
