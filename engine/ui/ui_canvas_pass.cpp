/*
 * Flattens a canvas's object tree into arrays and computes each node's rect, matrix, group state
 * and clip. BuildPassTree fills the lists, PlacePass then settles rects and transforms, and
 * CompletePass derives the rest from them, so the three must run in that order. Nodes and shapes
 * are parallel arrays with parents ahead of their children, which lets plain forward loops read
 * finished parent results. Graphics and groups are shared lists in which each node owns a
 * contiguous range.
 */
#include "engine/ui/ui_canvas_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/warn_once.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {
namespace {

// Clips are x, y, width, height; a negative width means no clipping.
constexpr glm::vec4 kNoClip{0, 0, -1, -1};

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
  if (a.z < 0) return b;
  if (b.z < 0) return a;
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  // Clips that do not meet must end at size zero, since a negative width would read as no clip:
  // spans 0 to 10 and 20 to 30 give 10 - 20, raised to 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

glm::vec4 ScreenBounds(const UiCanvasPass& pass, const glm::mat4& world, const Rect& r) {
  // Starts inside out so the first corner sets both ends. A rotated rect gets the upright box
  // around its corners.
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
  bool touchSurface = false;
  bool hiddenByCanvas = false;  // a disabled Canvas hides its subtree
};

ObjectParts Scan(const SceneObject& o, UiCanvasPass& pass, UiNodeShape& shape) {
  ObjectParts parts;
  for (const auto& owned : o.Components()) {
    Component* c = owned.get();
    const uint32_t kinds = UiKindsOf(*c);
    if (kinds == 0) continue;
    const bool enabled = c->Enabled();
    // Taken before the enabled check, so a disabled RectTransform still places its object.
    if ((kinds & kRectTransformKind) && !parts.rect) parts.rect = static_cast<RectTransform*>(c);
    // Has to come before disabled components are skipped, or a disabled Canvas would go unnoticed.
    if ((kinds & kCanvasKind) && !enabled) parts.hiddenByCanvas = true;
    if (!enabled) continue;
    if (kinds & kGraphicKind) pass.graphics.push_back(static_cast<Graphic*>(c));
    if (kinds & kCanvasGroupKind) pass.groups.push_back(static_cast<CanvasGroup*>(c));
    if ((kinds & kSizeFitterKind) && !shape.fitter) shape.fitter = static_cast<ContentSizeFitter*>(c);
    if ((kinds & kLayoutGroupKind) && !shape.layout) shape.layout = static_cast<HorizontalOrVerticalLayoutGroup*>(c);
    if (kinds & kRectMaskKind) shape.mask = true;
    if (kinds & kTouchSurfaceKind) parts.touchSurface = true;
  }
  return parts;
}

void AddNode(UiCanvasPass& pass, SceneObject& o, int32_t parent) {
  if (o.IsDestroying()) return;
  // The root is exempt because BuildPassTree has already tested the canvas as active and enabled.
  if (parent >= 0 && !o.ActiveSelf()) return;
  const auto firstGraphic = static_cast<uint32_t>(pass.graphics.size());
  UiNodeShape shape;
  shape.parent = parent;
  shape.firstGroup = static_cast<uint32_t>(pass.groups.size());
  const ObjectParts parts = Scan(o, pass, shape);
  if (parent >= 0 && parts.hiddenByCanvas) {
    // Scan has already added this object's parts to the shared lists; cutting them back keeps the
    // next node's ranges correct.
    pass.graphics.resize(firstGraphic);
    pass.groups.resize(shape.firstGroup);
    return;
  }
  shape.endGroup = static_cast<uint32_t>(pass.groups.size());
  UiNode node;
  node.object = &o;
  node.rectTransform = parts.rect;
  node.firstGraphic = firstGraphic;
  node.endGraphic = static_cast<uint32_t>(pass.graphics.size());
  node.touchSurface = parts.touchSurface;
  pass.nodes.push_back(node);
  pass.shapes.push_back(shape);
  // Children refer to their parent by index because the vector may reallocate as they are added.
  const auto index = static_cast<int32_t>(pass.nodes.size() - 1);
  for (Transform* child : o.GetTransform().Children()) AddNode(pass, child->Object(), index);
}

const Camera* CameraFor(const Canvas& canvas) {
  if (!canvas.IsWorldSpace()) return nullptr;
  const Camera* camera = Camera::Main();
  if (!camera) {
    WarnOnce("ui:world canvas without camera", "UI: a world-space canvas needs a main camera to be shown",
             canvas.Name());
  }
  return camera;
}

}  // namespace

void BuildPassTree(UiCanvasPass& pass) {
  pass.nodes.clear();  // keeps its capacity from build to build
  pass.shapes.clear();
  pass.graphics.clear();
  pass.groups.clear();
  pass.stale = false;
  Canvas& canvas = *pass.canvas;
  pass.rootRect = canvas.GetComponent<RectTransform>();
  // An inactive or disabled canvas leaves every list empty, and the later steps then have no nodes
  // to visit.
  if (canvas.IsActiveAndEnabled()) AddNode(pass, canvas.Object(), -1);
}

void PlacePass(UiCanvasPass& pass) {
  if (pass.nodes.empty()) return;
  Canvas& canvas = *pass.canvas;
  // Runs before any rect is computed, since the root's rect and all those below it build on the
  // canvas.
  canvas.DriveRootTransform();
  for (size_t i = 0; i < pass.nodes.size(); ++i) {
    UiNode& node = pass.nodes[i];
    const UiNodeShape& shape = pass.shapes[i];
    if (shape.parent < 0) {
      node.rect = canvas.RootRectWith(pass.rootRect);
    } else if (RectTransform* rt = node.rectTransform) {
      const Rect parentRect = pass.nodes[static_cast<size_t>(shape.parent)].rect;
      // The fitter goes first so that the size it sets is the one PlaceWithin uses.
      if (shape.fitter) shape.fitter->Fit();
      node.rect = rt->PlaceWithin(parentRect);
    } else {
      // Children of an object without a RectTransform are placed within this empty rect.
      node.rect = Rect{};
    }
    // Needs this node's final rect, and has to run before the loop reaches the children it
    // arranges.
    if (node.rectTransform && shape.layout) shape.layout->ArrangeChildren(node.rect);
  }
}

void CompletePass(UiCanvasPass& pass) {
  // Set before the loop because ScreenBounds projects mask corners through it.
  pass.camera = CameraFor(*pass.canvas);
  for (size_t i = 0; i < pass.nodes.size(); ++i) {
    UiNode& node = pass.nodes[i];
    const UiNodeShape& shape = pass.shapes[i];
    const Transform& t = node.object->GetTransform();
    const UiNode* parent = shape.parent < 0 ? nullptr : &pass.nodes[static_cast<size_t>(shape.parent)];
    // LocalMatrix must already hold the placement PlacePass wrote. The root takes its full world
    // matrix, so transforms above the canvas count.
    node.world = parent ? parent->world * t.LocalMatrix() : t.LocalToWorld();
    CanvasGroupState group = parent ? parent->group : CanvasGroupState{};
    for (uint32_t g = shape.firstGroup; g < shape.endGroup; ++g) group = pass.groups[g]->Combine(group);
    node.group = group;
    node.clip = parent ? parent->clip : kNoClip;
    // The mask clips the node's own graphics too, and descendants inherit the narrowed clip.
    if (node.rectTransform && shape.mask) node.clip = Intersect(node.clip, ScreenBounds(pass, node.world, node.rect));
  }
}

bool UiCanvasPass::Shown() const { return canvas && (!canvas->IsWorldSpace() || camera); }

bool ClipContains(const glm::vec4& clip, glm::vec2 p) {
  // All four edges count as inside.
  return clip.z < 0 || (p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w);
}

}  // namespace engine::ui
