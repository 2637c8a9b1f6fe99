/*
 * Builds the triangles for whole, nine-sliced and partly filled pictures, appending to a mesh that
 * may already hold vertices. AppendFilled clamps the amount and then picks the linear path, which
 * trims one quad, or the radial path, which walks a fan along the border of the rect. Both cut
 * positions and uv by the same fractions, so a partial fill uncovers the picture without
 * stretching it.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 must be lifted to 270.
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

// A point on the border of the square [-1, 1]² in the direction of the angle.
glm::vec2 SquarePoint(float degrees) {
  const float r = degrees * kPi / 180.0f;
  const glm::vec2 d{std::cos(r), std::sin(r)};
  // Dividing by the larger part puts 45 degrees at the corner (1, 1) and 0 at (1, 0).
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

float RadialStartAngle(int origin) {
  switch (origin) {
    case 1: return 0;     // right
    case 2: return 90;    // top
    case 3: return 180;   // left
    default: return 270;  // bottom
  }
}

// Angles of the fan's rim: the start, every corner the sweep passes, the end.
std::vector<float> RadialRim(int origin, float amount, bool clockwise) {
  const float start = RadialStartAngle(origin);
  const float sweep = amount * 360.0f;
  const float direction = clockwise ? -1.0f : 1.0f;
  std::vector<float> rim{start};
  std::vector<float> passed;  // distance along the sweep of each corner it passes
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // From the bottom (270), clockwise by 0.25, the sweep is 90: corner 225 lies 45 along it and
    // is kept, 315 lies 315 along and is not. The rim is 270, 225, 180.
    const float along = Wrap360(direction * (corner - start));
    if (along > 0 && along < sweep) passed.push_back(along);
  }
  // Corners are tested in a fixed order, but the fan needs them in sweep order.
  std::sort(passed.begin(), passed.end());
  for (float along : passed) rim.push_back(start + direction * along);
  rim.push_back(start + direction * sweep);
  return rim;
}

void AppendRadial(UiMesh& out, const Rect& rect, glm::vec4 uv, const FillSettings& fill) {
  const glm::vec2 center = rect.Center(), half = rect.Size() * 0.5f;
  const glm::vec2 uvCenter{(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f};
  const glm::vec2 uvHalf{(uv.z - uv.x) * 0.5f, (uv.w - uv.y) * 0.5f};
  const uint32_t hub = out.AddVertex(center, uvCenter);
  uint32_t previous = 0;
  bool first = true;
  for (float angle : RadialRim(fill.origin, fill.amount, fill.clockwise)) {
    const glm::vec2 p = SquarePoint(angle);
    const uint32_t v = out.AddVertex(center + p * half, uvCenter + p * uvHalf);
    // Counter-clockwise triangles whichever way the fill runs.
    if (!first) fill.clockwise ? out.AddTriangle(hub, v, previous) : out.AddTriangle(hub, previous, v);
    previous = v;
    first = false;
  }
}

void AppendLinear(UiMesh& out, Rect rect, glm::vec4 uv, const FillSettings& fill) {
  const bool horizontal = fill.method == FillMethod::Horizontal;
  const bool fromFar = fill.origin == 1;  // right or top
  const int axis = horizontal ? 0 : 1;
  float lo[2] = {rect.x, rect.y}, size[2] = {rect.width, rect.height};
  float uvLo[2] = {uv.x, uv.y}, uvHi[2] = {uv.z, uv.w};
  const float keep = size[axis] * fill.amount;
  const float uvKeep = (uvHi[axis] - uvLo[axis]) * fill.amount;
  if (fromFar) {
    // With width 200, amount 0.25 and origin 1, keep is 50, the quad starts 150 in and its uv
    // starts at 0.75 of the range.
    lo[axis] += size[axis] - keep;
    uvLo[axis] = uvHi[axis] - uvKeep;
  } else {
    uvHi[axis] = uvLo[axis] + uvKeep;
  }
  size[axis] = keep;
  AppendSimple(out, {lo[0], lo[1], size[0], size[1]}, {uvLo[0], uvLo[1], uvHi[0], uvHi[1]});
}

}  // namespace

void AppendSimple(UiMesh& out, const Rect& rect, glm::vec4 uv) { out.AddQuad(rect, uv); }

void AppendSliced(UiMesh& out, const Rect& rect, const SpriteFrame& frame, bool fillCenter) {
  glm::vec4 b = glm::max(frame.border, glm::vec4(0));
  // Shrink opposite borders together when the rect is too small for them.
  const float sx = b.x + b.z > rect.width && b.x + b.z > 0 ? rect.width / (b.x + b.z) : 1.0f;
  const float sy = b.y + b.w > rect.height && b.y + b.w > 0 ? rect.height / (b.y + b.w) : 1.0f;
  // Borders 30 and 30 in a width of 40 scale by 2/3 to 20 each. The uv below uses the unscaled b,
  // so the whole border art is squeezed, not cropped.
  const glm::vec4 pos = b * glm::vec4(sx, sy, sx, sy);
  const glm::vec2 uvSize{frame.uv.z - frame.uv.x, frame.uv.w - frame.uv.y};
  const glm::vec2 px{frame.size.x > 0 ? uvSize.x / frame.size.x : 0, frame.size.y > 0 ? uvSize.y / frame.size.y : 0};
  const float xs[4] = {rect.x, rect.x + pos.x, rect.XMax() - pos.z, rect.XMax()};
  const float ys[4] = {rect.y, rect.y + pos.y, rect.YMax() - pos.w, rect.YMax()};
  const float us[4] = {frame.uv.x, frame.uv.x + b.x * px.x, frame.uv.z - b.z * px.x, frame.uv.z};
  const float vs[4] = {frame.uv.y, frame.uv.y + b.y * px.y, frame.uv.w - b.w * px.y, frame.uv.w};
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) out.AddVertex({xs[col], ys[row]}, {us[col], vs[row]});
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (!fillCenter && row == 1 && col == 1) continue;
      // a is the cell's lower-left corner; a + 4 is one row up, as each row has four vertices.
      const uint32_t a = base + static_cast<uint32_t>(row * 4 + col);
      out.AddTriangle(a, a + 1, a + 5);
      out.AddTriangle(a, a + 5, a + 4);
    }
  }
}

void AppendFilled(UiMesh& out, const Rect& rect, glm::vec4 uv, const FillSettings& fill) {
  FillSettings f = fill;
  // NaN would pass through clamp, so non-finite amounts become 0 and draw nothing.
  f.amount = std::isfinite(f.amount) ? std::clamp(f.amount, 0.0f, 1.0f) : 0.0f;
  if (f.amount <= 0) return;
  if (f.method == FillMethod::Radial360) {
    AppendRadial(out, rect, uv, f);
  } else {
    AppendLinear(out, rect, uv, f);
  }
}

Rect FitAspect(const Rect& rect, glm::vec2 spriteSize, glm::vec2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float spriteAspect = spriteSize.x / spriteSize.y;
  Rect r = rect;
  // A 2:1 sprite in a 400 x 100 rect gets width 200; a pivot of 0.5 moves it 100 in, half of the
  // spare 200.
  if (rect.width / rect.height > spriteAspect) {
    r.width = rect.height * spriteAspect;
    r.x += (rect.width - r.width) * pivot.x;
  } else {
    r.height = rect.width / spriteAspect;
    r.y += (rect.height - r.height) * pivot.y;
  }
  return r;
}

}  // namespace engine::ui
