#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/lens.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/ease.h"

namespace engine {

class CameraBrainPhase;

// Where a camera looks from and through what.
struct CameraPose {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  Lens lens;
};

// Sits beside the main camera and makes it follow the live virtual camera of
// the highest priority (ties: the most recently activated). When another one
// takes over, position, rotation and lens blend to it over `blendTime` with
// `blendEase`, starting from wherever the view is at that moment, so a blend
// cut short by a third camera carries on from its midway pose. The first
// camera the brain ever follows is taken at once (there is nothing to blend
// from); with none live the camera keeps its own transform.
//
// It runs in the tween phase, after the tweens: the frame's updates, routines
// and tweens have moved the virtual cameras by then, and late updates
// (billboards, world labels) see the camera where it is drawn from.
class CameraBrain : public Component {
 public:
  float blendTime = 1;  // seconds of scaled time; 0 or less cuts
  Ease blendEase = Ease::InOutCubic;

  VirtualCamera* ActiveCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }

  template <class V>
  void Reflect(V& v) {
    v("blendTime", blendTime);
    v("blendEase", blendEase);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraBrainPhase;

  void Follow(float deltaSeconds);
  void SwitchTo(VirtualCamera* next, const Camera& camera);
  CameraPose FromPose();

  Handle<Camera> camera_;
  Handle<VirtualCamera> live_;
  Handle<VirtualCamera> from_;  // followed while the blend leaves it; empty for a frozen start
  CameraPose fromPose_;
  float blendElapsed_ = 0;
  bool blending_ = false;
  bool followedBefore_ = false;
};

}  // namespace engine
