#pragma once
#include <glm/glm.hpp>

#include "engine/data/enum_json.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

enum class ImageType : int { Simple, Sliced, Filled };
enum class FillMethod : int { Horizontal, Vertical, Radial360 };
ENGINE_ENUM_JSON(ImageType, "image type", "simple", "sliced", "filled")
ENGINE_ENUM_JSON(FillMethod, "fill method", "horizontal", "vertical", "radial360")

// Fill origins. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct FillSettings {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  float amount = 1;  // 0..1
  bool clockwise = true;
};

// The part of a picture an image shows.
struct SpriteFrame {
  glm::vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1
  glm::vec2 size{0};         // pixels; 0: unknown
  glm::vec4 border{0};       // nine-slice border in pixels: left, bottom, right, top
};

void AppendSimple(UiMesh& out, const Rect& rect, glm::vec4 uv);
// Borders keep their size (one pixel per unit) and shrink together when the
// rect is smaller than they are.
void AppendSliced(UiMesh& out, const Rect& rect, const SpriteFrame& frame, bool fillCenter);
// Nothing at amount 0; the radial fill is a triangle fan around the centre.
void AppendFilled(UiMesh& out, const Rect& rect, glm::vec4 uv, const FillSettings& fill);
// The largest rect with the sprite's aspect inside `rect`, placed by `pivot`.
Rect FitAspect(const Rect& rect, glm::vec2 spriteSize, glm::vec2 pivot);

}  // namespace engine::ui
