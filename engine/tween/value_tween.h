#pragma once
#include <functional>

#include "engine/tween/tween_core.h"
#include "engine/tween/tween_values.h"

namespace engine {

// A tween of one value read through a getter and written through a setter.
// The start is read when the tween begins (after its delay), so chained tweens
// start where the previous one left the value.
template <class T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter getter, Setter setter, T endValue, float duration)
      : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), given_(endValue) {}

  const T& StartValue() const { return start_; }
  const T& EndValue() const { return end_; }

 protected:
  void Begin() override {
    if (!captured_) Capture();
  }
  void Render(const Playhead& head) override {
    if (setter_) setter_(ValueAt(head.progress));
  }
  bool ApplyFrom() override {
    from_ = true;
    Capture();
    if (setter_) setter_(start_);
    return true;
  }
  // Relative set after From(): the start moves, and is shown at once as From() did.
  void OnRelativeChanged() override {
    if (!from_) return;
    Resolve();
    if (setter_) setter_(start_);
  }
  void ReleaseFunctions() override {
    TweenCore::ReleaseFunctions();
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  void Capture() {
    base_ = getter_ ? getter_() : T();
    captured_ = true;
    Resolve();
  }
  void Resolve() {
    const T given = Relative() ? TweenValues<T>::Add(base_, given_) : given_;
    start_ = from_ ? given : base_;
    end_ = from_ ? base_ : given;
  }
  // The ends are written as given, not recomputed, so they come out exact.
  T ValueAt(float progress) const {
    if (progress == 1) return end_;
    if (progress == 0) return start_;
    return TweenValues<T>::Lerp(start_, end_, progress);
  }

  Getter getter_;
  Setter setter_;
  T given_;
  T base_{}, start_{}, end_{};
  bool captured_ = false;
  bool from_ = false;
};

}  // namespace engine
