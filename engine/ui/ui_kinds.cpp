/*
 * Tells which interface roles a component plays as a set of bits. UiKindsOf looks the component's
 * runtime type up in a cache that lasts for the whole program, and runs the casts of Classify only
 * for a type it has not met.
 */
#include "engine/ui/ui_kinds.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_surface.h"

namespace engine::ui {
namespace {

// The bits are independent: a Graphic that also implements ILayoutElement gets 2 | 256 = 258, and
// a component with no role gets 0, which is cached too.
uint32_t Classify(const Component& c) {
  uint32_t kinds = 0;
  if (dynamic_cast<const RectTransform*>(&c)) kinds |= kRectTransformKind;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= kGraphicKind;
  if (dynamic_cast<const CanvasGroup*>(&c)) kinds |= kCanvasGroupKind;
  if (dynamic_cast<const ContentSizeFitter*>(&c)) kinds |= kSizeFitterKind;
  if (dynamic_cast<const RectMask*>(&c)) kinds |= kRectMaskKind;
  if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&c)) kinds |= kLayoutGroupKind;
  if (dynamic_cast<const TouchSurface*>(&c)) kinds |= kTouchSurfaceKind;
  if (dynamic_cast<const Canvas*>(&c)) kinds |= kCanvasKind;
  if (dynamic_cast<const ILayoutElement*>(&c)) kinds |= kLayoutSourceKind;
  if (dynamic_cast<const LayoutElement*>(&c)) kinds |= kLayoutElementKind;
  return kinds;
}

}  // namespace

uint32_t UiKindsOf(const Component& component) {
  // Keyed by the type's info object: a type seen through two such objects
  // simply gets two entries, each classified correctly.
  static std::unordered_map<const std::type_info*, uint32_t> kinds;
  // Through a reference, typeid gives the type of the actual object, not Component.
  const std::type_info* type = &typeid(component);
  auto it = kinds.find(type);
  if (it == kinds.end()) it = kinds.emplace(type, Classify(component)).first;
  return it->second;
}

}  // namespace engine::ui
