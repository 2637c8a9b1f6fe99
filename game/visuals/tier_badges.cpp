/*
 * Paints numbered badges pixel by pixel and hands them to the image library. BakeTierBadges runs
 * AddBadge for each tier; AddBadge fetches the digit's polylines, asks BadgePixel for the colour
 * at each pixel's centre, then adds the image and after it a sprite of the same name. Shapes are
 * held as distances, which Coverage turns into soft edges, so disc, rim and digit are all smoothed
 * the same way.
 */
#include "game/visuals/tier_badges.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/image_library.h"

namespace game {
namespace {

constexpr int kPictureSize = 128;  // the size the dish prefabs size their sprites by
// The disc's centre and radius as shares of the picture's width; the dish
// prefabs size the billboard by this disc (0.36 of the width across).
constexpr float kDiscCentre = 0.30f;
constexpr float kDiscRadius = 0.18f;
constexpr float kRimWidth = 0.022f;
constexpr float kStrokeWidth = 0.032f;  // half the digit's stroke, of the picture width

using Stroke = std::vector<glm::vec2>;

// Digits as polylines in a box of ±1 (y up), drawn with round ends.
std::vector<Stroke> DigitStrokes(int digit) {
  switch (digit) {
    case 1: return {{{-0.35f, 0.4f}, {0.05f, 0.75f}, {0.05f, -0.75f}}, {{-0.35f, -0.75f}, {0.45f, -0.75f}}};
    case 2:
      return {{{-0.45f, 0.38f},
               {-0.3f, 0.65f},
               {0, 0.75f},
               {0.3f, 0.65f},
               {0.45f, 0.38f},
               {0.35f, 0.05f},
               {-0.45f, -0.75f},
               {0.5f, -0.75f}}};
    case 3:
      return {{{-0.45f, 0.75f},
               {0.45f, 0.75f},
               {0.0f, 0.12f},
               {0.32f, 0.02f},
               {0.47f, -0.3f},
               {0.3f, -0.65f},
               {0, -0.77f},
               {-0.28f, -0.7f},
               {-0.47f, -0.5f}}};
    case 4: return {{{0.22f, -0.78f}, {0.22f, 0.75f}, {-0.5f, -0.28f}, {0.55f, -0.28f}}};
    case 5:
      return {{{0.45f, 0.75f},
               {-0.35f, 0.75f},
               {-0.42f, 0.05f},
               {-0.05f, 0.15f},
               {0.3f, 0.05f},
               {0.47f, -0.27f},
               {0.37f, -0.6f},
               {0.05f, -0.76f},
               {-0.22f, -0.72f},
               {-0.45f, -0.52f}}};
    // With no strokes StrokesDistance stays at 1e9, so the disc and its rim are drawn without a
    // digit.
    default: return {};
  }
}

// Projects p onto the line through a and b and clamps the share t to the segment, which is what
// rounds the stroke ends. The two points must differ, since their squared distance is the divisor.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

float StrokesDistance(glm::vec2 p, const std::vector<Stroke>& strokes) {
  float nearest = 1e9f;
  for (const Stroke& s : strokes) {
    for (size_t i = 1; i < s.size(); ++i) nearest = std::min(nearest, SegmentDistance(p, s[i - 1], s[i]));
  }
  return nearest;
}

// Coverage from a signed distance in pixels (negative inside), one pixel soft.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

glm::vec4 BadgePixel(glm::vec2 p, const std::vector<Stroke>& digit) {
  const float size = static_cast<float>(kPictureSize);
  const glm::vec2 centre(size * (1 - kDiscCentre), size * kDiscCentre);  // lower right, rows bottom to top
  const float radius = size * kDiscRadius;
  const float d = glm::length(p - centre);
  const float disc = Coverage(d - radius);
  if (disc <= 0) return glm::vec4(0);
  const glm::vec3 dark(0.12f, 0.1f, 0.16f), white(1.0f);
  // Two coverages multiplied make a ring: inside the radius of about 23 pixels and outside one
  // about 2.8 pixels smaller.
  const float rim = Coverage(d - radius) * Coverage(radius - size * kRimWidth - d);
  // The digits' unit is 0.62 of the radius: 128 * 0.18 * 0.62 is about 14.3 pixels, so a point at
  // y 0.75 lies about 10.7 pixels above the centre.
  const glm::vec2 local = (p - centre) / (radius * 0.62f);
  // The distance goes back to pixels before Coverage, whose soft edge is one pixel wide; half a
  // stroke is 128 * 0.032, about 4.1 pixels.
  const float ink = Coverage((StrokesDistance(local, digit) * radius * 0.62f) - size * kStrokeWidth);
  glm::vec3 c = glm::mix(dark, white, std::max(rim, ink));
  return {c, disc};
}

void AddBadge(int tier) {
  const std::vector<Stroke> digit = DigitStrokes(tier);
  engine::Image image;
  image.width = image.height = kPictureSize;
  image.rgba.resize(static_cast<size_t>(kPictureSize) * kPictureSize * 4);
  for (int y = 0; y < kPictureSize; ++y) {
    for (int x = 0; x < kPictureSize; ++x) {
      const glm::vec4 c = BadgePixel({x + 0.5f, y + 0.5f}, digit);
      uint8_t* px = &image.rgba[(static_cast<size_t>(y) * kPictureSize + x) * 4];
      for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
    }
  }
  const std::string name = "game:tier" + std::to_string(tier);
  engine::Sprite sprite;
  sprite.name = name;
  // The sprite needs the result of Add, so the image goes in first; it is moved from and not read
  // again.
  sprite.image = engine::ImageLibrary::Instance().Add(name, std::move(image));
  sprite.size = glm::vec2(static_cast<float>(kPictureSize));
  engine::ImageLibrary::Instance().AddSprite(sprite);
}

}  // namespace

int BakeTierBadges() {
  constexpr int kTiers = 5;
  for (int tier = 1; tier <= kTiers; ++tier) AddBadge(tier);
  return kTiers;
}

}  // namespace game
