/*
 * Gives the interface code a rectangle value with y growing upwards. Only the corner and size are
 * stored and the rest is derived on demand, so nothing can fall out of step.
 */
#pragma once
#include <algorithm>
#include <glm/glm.hpp>

namespace engine::ui {

// An axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  // The corners are not sorted: max below min gives a negative size.
  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  // Point at normalised coordinates (0,0) lower-left .. (1,1) upper-right.
  glm::vec2 PointAt(glm::vec2 normalized) const { return Min() + normalized * Size(); }
  // All edges count as inside, so a point on an edge shared by two rects is in both.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
