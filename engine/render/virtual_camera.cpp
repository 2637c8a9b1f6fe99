/*
 * Keeps a list of the created virtual cameras and picks the one to look through. Creation and
 * destruction add and remove a camera, enabling stamps it with a growing number, and the search
 * weighs live cameras by priority, then by that stamp.
 */
#include "engine/render/virtual_camera.h"

#include <algorithm>

#include "engine/core/host.h"
#include "engine/core/teardown.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VirtualCamera);

namespace {

// Every virtual camera in creation order: the brain asks each frame, and a
// level holds a handful, so a list beats a search of the world.
std::vector<VirtualCamera*>& VirtualCameras() {
  static std::vector<VirtualCamera*> cameras;
  static const bool resets = [] {
    // Registered once, on first use, so that a teardown empties the list.
    RegisterTeardownReset([] { cameras.clear(); });
    return true;
  }();
  (void)resets;
  return cameras;
}

uint64_t& ActivationCounter() {
  static uint64_t counter = 0;
  static const bool resets = [] {
    RegisterTeardownReset([] { counter = 0; });
    return true;
  }();
  (void)resets;
  return counter;
}

}  // namespace

void VirtualCamera::OnCreate() { VirtualCameras().push_back(this); }

// Enabling a camera again gives it a newer number, which puts it ahead of its equals.
void VirtualCamera::OnEnable() { activationOrder_ = ++ActivationCounter(); }

void VirtualCamera::OnDestroy() { std::erase(VirtualCameras(), this); }

float VirtualCamera::Aspect() const {
  Host* host = Host::CurrentOrNull();
  const glm::vec2 s = host ? host->GetInput().ScreenSize() : glm::vec2(1080, 1920);
  // A zero height must not become a divisor; 1080 by 1920 gives 0.5625.
  return s.y > 0 ? s.x / s.y : 1.0f;
}

bool VirtualCamera::IsLive() const {
  const SceneObject& o = Object();
  return Enabled() && !o.IsAsset() && !o.IsDestroying() && o.ActiveInHierarchy();
}

VirtualCamera* VirtualCamera::FindHighestLive() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : VirtualCameras()) {
    if (!c->IsLive()) continue;
    const bool better = !best || c->priority > best->priority ||
                        (c->priority == best->priority && c->activationOrder_ > best->activationOrder_);
    if (better) best = c;
  }
  return best;
}

}  // namespace engine
