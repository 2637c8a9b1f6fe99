#pragma once
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

// What a dish follows each frame. A dish at rest sleeps out of the frame's
// updates (see engine::Component::SleepUpdates) and follows in its update, so
// setting the target, by whoever sets it, wakes the dish.
class FollowedTarget : public engine::Handle<engine::SceneObject> {
 public:
  explicit FollowedTarget(engine::Component& follower) : follower_(&follower) {}
  FollowedTarget(const FollowedTarget&) = delete;
  FollowedTarget& operator=(const FollowedTarget& other) { return Set(other.Get()); }
  FollowedTarget& operator=(const engine::Handle<engine::SceneObject>& target) { return Set(target.Get()); }
  FollowedTarget& operator=(engine::SceneObject* target) { return Set(target); }
  FollowedTarget& operator=(std::nullptr_t) { return Set(nullptr); }
  void Reset() { Set(nullptr); }

 private:
  FollowedTarget& Set(engine::SceneObject* target) {
    engine::Handle<engine::SceneObject>::operator=(engine::Handle<engine::SceneObject>(target));
    follower_->WakeUpdates();
    return *this;
  }

  engine::Component* follower_;
};

}  // namespace game
