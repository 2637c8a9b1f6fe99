/*
 * Sizes and places canvases on the screen and tracks the enabled ones. The screen and reference
 * sizes give a scale, cached per canvas; the root rectangle divides the screen by it and the root
 * transform applies it again, so together they cover the screen. Enabling and disabling edit a
 * shared registry and raise its version, which tells holders of a cached list to fetch a new one.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/host.h"
#include "engine/core/teardown.h"
#include "engine/core/warn_once.h"
#include "engine/scene/component_types.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Canvas);

namespace {

uint64_t registryVersion = 0;

std::vector<Handle<Canvas>>& Registry() {
  static std::vector<Handle<Canvas>> canvases;
  // A static initialiser, so the reset is registered once, on first use. Clearing counts as a
  // change too, hence the version step.
  static const bool reset [[maybe_unused]] = (RegisterTeardownReset([] {
                                                canvases.clear();
                                                ++registryVersion;
                                              }),
                                              true);
  return canvases;
}

bool ValidSize(glm::vec2 s) { return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0; }

}  // namespace

float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
  if (!ValidSize(screen) || !ValidSize(reference)) {
    WarnOnce("ui:canvas scale", "UI: canvas scaling needs positive screen and reference sizes; using scale 1");
    return 1.0f;
  }
  const float m = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Averaging logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5 give
  // logs 1 and -1, so scale 1, where a plain average would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

glm::vec2 CurrentScreenSize() {
  Host* host = Host::CurrentOrNull();
  return host ? host->GetInput().ScreenSize() : glm::vec2(1080, 1920);
}

float Canvas::ScaleFactor() const {
  if (IsWorldSpace()) return 1.0f;
  const glm::vec2 screen = CurrentScreenSize();
  Scaling& s = scaling_;
  if (s.screen != screen || s.reference != referenceResolution || s.match != matchWidthOrHeight) {
    s = {screen, referenceResolution, matchWidthOrHeight,
         CanvasScaleFactor(screen, referenceResolution, matchWidthOrHeight)};
  }
  return s.factor;
}

Rect Canvas::RootRect() const { return RootRectWith(GetComponent<RectTransform>()); }

Rect Canvas::RootRectWith(const RectTransform* rt) const {
  const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
  glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(100, 100);
  if (!IsWorldSpace()) size = CurrentScreenSize() / ScaleFactor();
  // Puts the pivot at the origin: a 1080 x 1920 size with pivot 0.5 starts at (-540, -960).
  const glm::vec2 min = -pivot * size;
  return {min.x, min.y, size.x, size.y};
}

bool Canvas::IsRoot() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (t->Object().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::DriveRootTransform() {
  if (IsWorldSpace()) return;
  const RectTransform* rt = GetComponent<RectTransform>();
  const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
  const glm::vec2 screen = CurrentScreenSize();
  const float scale = ScaleFactor();
  Transform& t = GetTransform();
  // Nothing moved this transform or one above it and the screen is the same: the placement holds.
  const Driven now{t.WorldStamp(), screen, pivot, scale, true};
  if (driven_.valid && driven_.stamp == now.stamp && driven_.screen == screen && driven_.pivot == pivot &&
      driven_.scale == scale)
    return;
  const glm::vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : glm::vec3(1);
  // A parent flattened to zero on an axis can't be cancelled out; the plain scale is kept there
  // instead of dividing by zero.
  const auto divide = [](float s, float p) { return p != 0 ? s / p : s; };
  // RootRect has its pivot at the origin, so moving it by pivot * screen brings its lower-left
  // corner to pixel (0, 0).
  const glm::vec3 position(pivot * screen, 0);
  const glm::quat upright(1, 0, 0, 0);
  const glm::vec3 localScale(divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z));
  // Every frame the same placement: a write would mark the whole interface
  // tree below as moved, and each of its parts would work its place out again.
  if (t.Position() != position || t.Rotation() != upright || t.LocalScale() != localScale) {
    t.SetPositionAndRotation(position, upright);
    t.SetLocalScale(localScale);
  }
  driven_ = now;
  // Read again because the writes above may have changed the stamp; keeping the earlier one could
  // make the next call take them for an outside move.
  driven_.stamp = t.WorldStamp();
}

Canvas* Canvas::RootOf(const SceneObject& object) {
  Canvas* root = nullptr;
  // The walk goes on to the top without stopping at a match, so the last canvas found is the
  // outermost.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (Canvas* c = t->Object().GetComponent<Canvas>()) root = c;
  return root;
}

std::vector<Canvas*> Canvas::EnabledCanvases() {
  auto& registry = Registry();
  // Handles that have gone empty are dropped first, so the pointers returned are not null.
  std::erase_if(registry, [](const Handle<Canvas>& h) { return h.IsEmpty(); });
  std::vector<Canvas*> out;
  out.reserve(registry.size());
  for (const Handle<Canvas>& h : registry) out.push_back(h.Get());
  return out;
}

uint64_t Canvas::RegistryVersion() { return registryVersion; }

void Canvas::OnEnable() {
  Registry().emplace_back(this);
  ++registryVersion;
}

void Canvas::OnDisable() {
  std::erase_if(Registry(), [this](const Handle<Canvas>& h) { return h.Get() == this || h.IsEmpty(); });
  ++registryVersion;
}

}  // namespace engine::ui
