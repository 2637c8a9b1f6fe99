#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/enum_json.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay, WorldSpace };
ENGINE_ENUM_JSON(RenderMode, "render mode", "screenSpaceOverlay", "worldSpace")

// The root of a tree of interface elements. A screen-space canvas covers the
// screen and scales its units so that the reference resolution fits: the
// scale is the log-average of the width and height ratios, weighted by
// matchWidthOrHeight (0 width, 1 height). A world-space canvas is a rect in
// world units on its object's transform, seen through the main camera.
// A Canvas below another Canvas is drawn as part of the outer one.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher is drawn later, on top
  glm::vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;

  template <class V>
  void Reflect(V& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
  }

  bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
  // Screen pixels per canvas unit; 1 for world space.
  float ScaleFactor() const;
  // The root rectangle in the canvas object's space, its pivot at the origin.
  Rect RootRect() const;
  // The same with the canvas object's RectTransform (or null) already known.
  Rect RootRectWith(const RectTransform* rt) const;
  // No Canvas above it.
  bool IsRoot() const;
  // Places a screen-space canvas object over the screen (pixels, origin
  // bottom-left); leaves a world-space one where it is.
  void DriveRootTransform();

  // The outermost canvas above (or on) the object; null when there is none.
  static Canvas* RootOf(const SceneObject& object);
  // Enabled canvases, in the order they were enabled.
  static std::vector<Canvas*> EnabledCanvases();
  // Changes whenever a canvas is enabled or disabled, so a cached list of
  // canvases can tell it is out of date.
  static uint64_t RegistryVersion();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiFrameCache;
  // Where the frame cache last put this canvas's pass, so that a rebuilt
  // list finds it again without a lookup (checked against the pass).
  size_t framePass_ = SIZE_MAX;
  // The last scale worked out and what it came from: asked several times a
  // frame, it changes only with the screen or the fields.
  struct Scaling {
    glm::vec2 screen{std::numeric_limits<float>::quiet_NaN()};  // equal to no screen: worked out when first asked
    glm::vec2 reference{0};
    float match = -1;
    float factor = 1;
  };
  mutable Scaling scaling_;
  // The root placement last made or found to hold, and what it came from.
  struct Driven {
    uint64_t stamp = 0;  // the transform's, after it
    glm::vec2 screen{0};
    glm::vec2 pivot{0};
    float scale = 0;
    bool valid = false;
  };
  Driven driven_;
};

// Screen pixels per canvas unit for a screen of this size.
float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);
glm::vec2 CurrentScreenSize();

}  // namespace engine::ui
