/*
 * Once per frame the host system calls Follow on the registered brains. Follow asks for the
 * highest live virtual camera, lets SwitchTo set up a blend when that choice changes, and writes
 * the resulting pose to the Camera's transform and lens. The blend's start and progress stay in
 * the brain between frames.
 */
#include "engine/render/camera_brain.h"

#include <algorithm>
#include <vector>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/tween/tween_system.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraBrain);

// The frame phase that moves every enabled brain's camera. Added after the
// tween system, and systems run in the order they were added.
class CameraBrainPhase final : public HostSystem {
 public:
  static CameraBrainPhase& Ensure(Host& host) {
    if (auto* phase = host.GetSystem<CameraBrainPhase>()) return *phase;
    // The result is dropped; the call must precede AddSystem so that the tween system comes
    // earlier in the run order.
    Tweens();
    return host.AddSystem<CameraBrainPhase>();
  }

  void OnAfterRoutines(Host& host) override {
    const float delta = host.GetClock().DeltaTime();
    for (size_t i = 0; i < brains.size(); ++i)
      if (CameraBrain* brain = brains[i].Get()) brain->Follow(delta);
    // Dead handles are removed only after the loop, so this cleanup cannot shift entries that are
    // still being visited.
    std::erase_if(brains, [](const Handle<CameraBrain>& b) { return !b; });
  }

  std::vector<Handle<CameraBrain>> brains;
};

namespace {

CameraPose PoseOf(const Transform& t, const Lens& lens) { return {t.Position(), t.Rotation(), lens}; }

CameraPose PoseOf(const VirtualCamera& c) { return PoseOf(c.GetTransform(), c.lens); }

CameraPose PoseOf(const Camera& c) { return PoseOf(c.GetTransform(), {c.fieldOfView, c.nearClip, c.farClip}); }

CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
  return {from.position + (to.position - from.position) * t, glm::slerp(from.rotation, to.rotation, t),
          LerpLens(from.lens, to.lens, t)};
}

// Writes only what a Lens carries; the orthographic settings and the culling mask stay the
// Camera's own.
void Apply(Camera& camera, const CameraPose& pose) {
  camera.GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  camera.fieldOfView = pose.lens.fieldOfView;
  camera.nearClip = pose.lens.nearClip;
  camera.farClip = pose.lens.farClip;
}

}  // namespace

void CameraBrain::OnCreate() {
  camera_ = Object().GetComponent<Camera>();
  if (!camera_) Log::Warning("RENDER: a CameraBrain needs a Camera on its object; it does nothing", Name());
}

void CameraBrain::OnEnable() {
  std::vector<Handle<CameraBrain>>& brains = CameraBrainPhase::Ensure(Object().GetHost()).brains;
  // A second entry would run Follow twice a frame and add the delta to the blend twice.
  if (std::find(brains.begin(), brains.end(), Handle<CameraBrain>(this)) == brains.end()) brains.emplace_back(this);
}

void CameraBrain::OnDisable() {
  if (auto* phase = Object().GetHost().GetSystem<CameraBrainPhase>())
    std::erase(phase->brains, Handle<CameraBrain>(this));
}

void CameraBrain::Follow(float deltaSeconds) {
  Camera* camera = camera_.Get();
  if (!camera) return;
  VirtualCamera* next = VirtualCamera::FindHighestLive();
  if (next != live_.Get()) SwitchTo(next, *camera);
  VirtualCamera* live = live_.Get();
  if (!live) return;
  CameraPose pose = PoseOf(*live);
  if (blending_) {
    blendElapsed_ += deltaSeconds;
    // A blend advances in the frame it starts: with blendTime 2 and a delta of 0.5, the first t is
    // 0.25 before easing.
    const float t = blendElapsed_ / blendTime;
    if (t >= 1)
      blending_ = false;
    else
      pose = Blend(FromPose(), pose, EaseValue(blendEase, t));
  }
  Apply(*camera, pose);
}

void CameraBrain::SwitchTo(VirtualCamera* next, const Camera& camera) {
  VirtualCamera* previous = live_.Get();
  const bool wasBlending = blending_;
  live_ = next;
  blending_ = false;
  from_ = {};
  if (!next) return;  // the view stays where it is
  // followedBefore_ survives a spell with no live camera, so the next one blends from the held
  // view instead of cutting.
  const bool cut = !followedBefore_ || !(blendTime > 0);
  followedBefore_ = true;
  if (cut) return;
  // A clean switch leaves the old camera as it goes on moving; an interrupted
  // blend, or a camera that is gone, leaves the pose on screen now.
  if (previous && !wasBlending) from_ = previous;
  // Follow has not called Apply yet, so the Camera still holds last frame's pose, which is the
  // midway pose of an interrupted blend.
  fromPose_ = from_ ? PoseOf(*previous) : PoseOf(camera);
  blendElapsed_ = 0;
  blending_ = true;
}

// Refreshes the stored pose while the outgoing camera exists; if it is destroyed mid-blend, the
// blend goes on from its last known pose.
CameraPose CameraBrain::FromPose() {
  if (VirtualCamera* from = from_.Get()) fromPose_ = PoseOf(*from);
  return fromPose_;
}

}  // namespace engine
