#include "engine/render/trail_renderer.h"

#include "engine/core/host.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer);

float TrailRenderer::Now() const { return static_cast<float>(Object().GetHost().GetClock().Time()); }

void TrailRenderer::OnLateUpdate() {
  if (!emitting && points_.empty()) {  // most trails, most of the time
    SleepUpdates();
    return;
  }
  const float now = Now();
  while (!points_.empty() && now - points_.front().birth > time) points_.pop_front();
  if (!emitting) return;
  const glm::vec3 head = GetTransform().Position();
  // The newest point rides with the object until it has moved far enough to
  // leave a new one behind, so the ribbon always reaches the object.
  if (!points_.empty()) {
    const Point& anchor = points_.size() >= 2 ? points_[points_.size() - 2] : points_.back();
    if (glm::distance(anchor.position, head) < minVertexDistance) {
      points_.back() = {head, now};
      return;
    }
  }
  points_.push_back({head, now});
}

}  // namespace engine
