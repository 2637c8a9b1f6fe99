#include "engine/ui/ui_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {
namespace {

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
  if (a.z < 0) return b;
  if (b.z < 0) return a;
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

glm::vec4 ScreenBounds(const UiCanvasPass& pass, const glm::mat4& world, const Rect& r) {
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (glm::vec2 corner : {r.Min(), glm::vec2(r.XMax(), r.y), r.Max(), glm::vec2(r.x, r.YMax())}) {
    const glm::vec3 p = CanvasToScreen(*pass.canvas, pass.camera, glm::vec3(world * glm::vec4(corner, 0, 1)));
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The interface parts of one object, found in a single pass over its components.
struct ObjectParts {
  RectTransform* rect = nullptr;
  ContentSizeFitter* fitter = nullptr;
  HorizontalOrVerticalLayoutGroup* layout = nullptr;
  bool mask = false;
  bool touchSurface = false;
  bool hiddenByCanvas = false;  // a disabled Canvas hides its subtree
};

ObjectParts Scan(const SceneObject& o, CanvasGroupState& group, std::vector<Graphic*>& graphics) {
  ObjectParts parts;
  for (const auto& owned : o.Components()) {
    Component* c = owned.get();
    const uint32_t kinds = UiKindsOf(*c);
    if (kinds == 0) continue;
    const bool enabled = c->Enabled();
    if ((kinds & kRectTransformKind) && !parts.rect) parts.rect = static_cast<RectTransform*>(c);
    if ((kinds & kCanvasKind) && !enabled) parts.hiddenByCanvas = true;
    if (!enabled) continue;
    if (kinds & kGraphicKind) graphics.push_back(static_cast<Graphic*>(c));
    if (kinds & kCanvasGroupKind) group = static_cast<CanvasGroup*>(c)->Combine(group);
    if ((kinds & kSizeFitterKind) && !parts.fitter) parts.fitter = static_cast<ContentSizeFitter*>(c);
    if ((kinds & kLayoutGroupKind) && !parts.layout) parts.layout = static_cast<HorizontalOrVerticalLayoutGroup*>(c);
    if (kinds & kRectMaskKind) parts.mask = true;
    if (kinds & kTouchSurfaceKind) parts.touchSurface = true;
  }
  return parts;
}

class FrameBuilder {
 public:
  explicit FrameBuilder(UiCanvasPass& pass) : pass_(pass) {}

  void VisitRoot() {
    Canvas& canvas = *pass_.canvas;
    canvas.DriveRootTransform();
    Visit(canvas.Object(), nullptr, canvas.RootRect(), {}, {0, 0, -1, -1});
  }

 private:
  // parentWorld is null for the canvas root, whose rect is given.
  void Visit(SceneObject& o, const glm::mat4* parentWorld, const Rect& rectOrParentRect, CanvasGroupState group,
             glm::vec4 clip) {
    if (o.IsDestroying()) return;
    if (parentWorld && !o.ActiveSelf()) return;
    const auto firstGraphic = static_cast<uint32_t>(pass_.graphics.size());
    const ObjectParts parts = Scan(o, group, pass_.graphics);
    if (parentWorld && parts.hiddenByCanvas) {
      pass_.graphics.resize(firstGraphic);
      return;
    }
    Rect rect = parentWorld ? Rect{} : rectOrParentRect;
    if (parentWorld && parts.rect) {
      if (parts.fitter) parts.fitter->Fit();
      rect = parts.rect->RectWithin(rectOrParentRect);
      parts.rect->ApplyWithin(rectOrParentRect);
    }
    Transform& t = o.GetTransform();
    const glm::mat4 world = parentWorld ? *parentWorld * t.LocalMatrix() : t.LocalToWorld();
    if (parts.rect && parts.mask) clip = Intersect(clip, ScreenBounds(pass_, world, rect));
    pass_.nodes.push_back({&o, parts.rect, rect, world, group, clip, firstGraphic,
                           static_cast<uint32_t>(pass_.graphics.size()), parts.touchSurface});
    if (parts.rect && parts.layout) parts.layout->ArrangeChildren(rect);
    const auto children = t.Children();  // a copy: placement never reparents, but stay safe
    for (Transform* child : children) Visit(child->Object(), &world, rect, group, clip);
  }

  UiCanvasPass& pass_;
};

const Camera* CameraFor(const Canvas& canvas) {
  if (!canvas.IsWorldSpace()) return nullptr;
  const Camera* camera = Camera::Main();
  if (!camera) {
    static bool warned = false;
    if (!warned) Log::Warning("UI: a world-space canvas needs a main camera to be shown", canvas.Name());
    warned = true;
  }
  return camera;
}

}  // namespace

bool UiCanvasPass::Shown() const { return canvas && (!canvas->IsWorldSpace() || camera); }

bool ClipContains(const glm::vec4& clip, glm::vec2 p) {
  return clip.z < 0 || (p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w);
}

void BuildUiFrame(UiFrame& frame) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::EnabledCanvases())
    if (c->IsRoot() && c->IsActiveAndEnabled()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->IsWorldSpace() != b->IsWorldSpace()) return a->IsWorldSpace();
    return a->sortingOrder < b->sortingOrder;
  });
  frame.canvases.resize(canvases.size());
  for (size_t i = 0; i < canvases.size(); ++i) {
    UiCanvasPass& pass = frame.canvases[i];
    pass.canvas = canvases[i];
    pass.camera = CameraFor(*canvases[i]);
    pass.nodes.clear();  // keeps its capacity from frame to frame
    pass.graphics.clear();
    FrameBuilder(pass).VisitRoot();
  }
}

}  // namespace engine::ui
