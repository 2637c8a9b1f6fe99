#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/component_types.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RectTransform);

RectTransform* RectTransform::ParentRectTransform() const {
  const Transform* parent = GetTransform().Parent();
  return parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return {};
  if (const RectTransform* rt = parent->Object().GetComponent<RectTransform>()) return rt->rect();
  // A canvas object without its own RectTransform still gives its children a rect.
  if (const Canvas* canvas = parent->Object().GetComponent<Canvas>(); canvas && canvas->IsRoot())
    return canvas->RootRect();
  return {};
}

Rect RectTransform::rect() const {
  if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootRect();
  return RectWithin(ParentRect());
}

Rect RectTransform::RectWithin(const Rect& parent) const {
  const glm::vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
  const glm::vec2 min = -pivot * size;
  return {min.x, min.y, size.x, size.y};
}

glm::vec2 RectTransform::PivotPositionWithin(const Rect& parent) const {
  const glm::vec2 lo = parent.PointAt(anchorMin);
  const glm::vec2 hi = parent.PointAt(anchorMax);
  return lo + (hi - lo) * pivot + anchoredPosition;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  sizeDelta[i] = size - ParentRect().Size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0);
  anchorMax = glm::vec2(1);
  sizeDelta = glm::vec2(0);
  anchoredPosition = glm::vec2(0);
}

void RectTransform::ApplyToTransform() {
  if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
    canvas->DriveRootTransform();
    return;
  }
  ApplyWithin(ParentRect());
}

void RectTransform::ApplyWithin(const Rect& parentRect) {
  Transform& t = GetTransform();
  const glm::vec3 local = t.LocalPosition();
  if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) anchoredPosition += glm::vec2(local) - written_;
  const glm::vec2 p = PivotPositionWithin(parentRect);
  // An unchanged placement is not a move: the transform's change stamp stays.
  if (local.x != p.x || local.y != p.y) t.SetLocalPosition({p.x, p.y, local.z});
  written_ = p;
  hasWritten_ = true;
}

void RectTransform::ApplyChain() {
  std::vector<RectTransform*> chain;
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (RectTransform* rt = t->Object().GetComponent<RectTransform>())
      chain.push_back(rt);
    else if (Canvas* canvas = t->Object().GetComponent<Canvas>(); canvas && canvas->IsRoot())
      canvas->DriveRootTransform();
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyToTransform();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
  ApplyChain();
  const Rect r = rect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.YMax(), 0}),
          t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.y, 0})};
}

}  // namespace engine::ui
