#pragma once
#include <cstdint>

namespace engine {
class Component;
}

namespace engine::ui {

// What interface roles a component plays, looked up once per component type
// (the frame walk would otherwise try a string of casts on every component of
// every element, every frame).
enum UiKind : uint32_t {
  kRectTransformKind = 1u << 0,
  kGraphicKind = 1u << 1,
  kCanvasGroupKind = 1u << 2,
  kSizeFitterKind = 1u << 3,
  kRectMaskKind = 1u << 4,
  kLayoutGroupKind = 1u << 5,
  kTouchSurfaceKind = 1u << 6,
  kCanvasKind = 1u << 7,
  kLayoutSourceKind = 1u << 8,   // implements ILayoutElement
  kLayoutElementKind = 1u << 9,  // the LayoutElement component
};

uint32_t UiKindsOf(const Component& component);

}  // namespace engine::ui
