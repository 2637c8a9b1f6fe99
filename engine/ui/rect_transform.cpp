#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <cstring>
#include <iterator>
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

namespace {

// Bit for bit, one load per pair of floats and no branch per field: a NaN
// compares equal to itself and -0 differs from 0, which at worst places once more.
uint64_t Bits(const glm::vec2& v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

uint64_t Differences(const Rect& a, const Rect& b) {
  return (Bits(a.Min()) ^ Bits(b.Min())) | (Bits(a.Size()) ^ Bits(b.Size()));
}

}  // namespace

RectTransform::PlacementInputs RectTransform::CurrentInputs(const Rect& parentRect) const {
  return {parentRect, anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition};
}

Rect RectTransform::PlaceWithin(const Rect& parentRect) {
  Transform& t = GetTransform();
  const glm::vec3 local = t.LocalPosition();
  const bool unmoved = hasWritten_ && local.x == written_.x && local.y == written_.y;
  // The same inputs give the same place and rect: nothing to work out or write.
  const PlacementInputs& was = placedFrom_;
  const uint64_t changed = Differences(was.parentRect, parentRect) | (Bits(was.anchorMin) ^ Bits(anchorMin)) |
                           (Bits(was.anchorMax) ^ Bits(anchorMax)) | (Bits(was.pivot) ^ Bits(pivot)) |
                           (Bits(was.sizeDelta) ^ Bits(sizeDelta)) |
                           (Bits(was.anchoredPosition) ^ Bits(anchoredPosition));
  if (unmoved && changed == 0) return placedRect_;
  if (hasWritten_ && !unmoved) anchoredPosition += glm::vec2(local) - written_;
  const glm::vec2 p = PivotPositionWithin(parentRect);
  // An unchanged placement is not a move: the transform's change stamp stays.
  if (local.x != p.x || local.y != p.y) t.SetLocalPosition({p.x, p.y, local.z});
  written_ = p;
  hasWritten_ = true;
  placedFrom_ = CurrentInputs(parentRect);
  placedRect_ = RectWithin(parentRect);
  return placedRect_;
}

namespace {

struct ChainLevel {
  RectTransform* rect;
  Canvas* canvas;
};

}  // namespace

// One walk up, then root first, each level's rect handed to the level below:
// no level works out the rects above it again.
Rect RectTransform::ApplyChain() {
  ChainLevel onStack[16];
  std::vector<ChainLevel> spilled;
  size_t depth = 0;
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    const ChainLevel level{t->Object().GetComponent<RectTransform>(), t->Object().GetComponent<Canvas>()};
    if (depth < std::size(onStack)) {
      onStack[depth] = level;
    } else {
      if (spilled.empty()) spilled.assign(std::begin(onStack), std::end(onStack));
      spilled.push_back(level);
    }
    ++depth;
  }
  const ChainLevel* levels = spilled.empty() ? onStack : spilled.data();
  Rect rect;  // the rect the level above gives its children: none above the top
  bool canvasAbove = false;
  for (size_t i = depth; i-- > 0;) {
    const ChainLevel& level = levels[i];
    if (level.canvas && !canvasAbove) {
      level.canvas->DriveRootTransform();
      rect = level.canvas->RootRectWith(level.rect);
    } else if (level.rect) {
      rect = level.rect->PlaceWithin(rect);
    } else {
      rect = Rect{};
    }
    canvasAbove = canvasAbove || level.canvas;
  }
  return rect;
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
  const Rect r = ApplyChain();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.YMax(), 0}),
          t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.y, 0})};
}

}  // namespace engine::ui
