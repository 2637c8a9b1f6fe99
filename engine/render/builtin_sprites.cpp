/*
 * Paints a few interface pictures in code and registers each as an image and a sprite in the
 * ImageLibrary. BakeBuiltinSprites gives AddPicture a name, a size and a shading function, which
 * is called once for each pixel. The shapes with a hard outline are described by a signed
 * distance, which Coverage turns into a smoothed alpha. All are white with varying alpha except
 * the coin, which mixes its own colours.
 */
#include "engine/render/builtin_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/image_library.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Pixel colour from the pixel centre's position relative to the picture's
// centre, in pixels (y up).
using Shader = std::function<glm::vec4(glm::vec2)>;

// Clamping first matters for the coin, whose lighting can push a channel to about 1.08; it is
// stored as 255 instead of wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void AddPicture(const std::string& name, int size, const Shader& shade, glm::vec4 border = glm::vec4(0)) {
  Image image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float centre = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The added half moves to the pixel's centre: at size 128, x runs from -63.5 to 63.5,
      // symmetric about zero.
      const glm::vec4 c = shade({static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre});
      // With y pointing up, row 0 is the bottom of the picture.
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
    }
  }
  // The image goes in first, because the sprite refers to it by the id returned here.
  const int id = ImageLibrary::Instance().Add(name, std::move(image));
  Sprite sprite;
  sprite.name = name;
  sprite.image = id;
  sprite.size = glm::vec2(static_cast<float>(size));
  sprite.border = border;
  ImageLibrary::Instance().AddSprite(sprite);
}

// Coverage of a shape from its signed distance (negative inside), one pixel of smoothing.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float CircleDistance(glm::vec2 p, float radius) { return glm::length(p) - radius; }

float RoundedRectDistance(glm::vec2 p, glm::vec2 half, float radius) {
  // Measures from the centre of the nearest corner arc. With half 46 and radius 28, p = (46, 0)
  // gives q = (28, -18), and 28 + 0 - 28 = 0 puts it on the edge.
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A regular five-pointed star (point up); its corners are worked out once,
// not for every pixel it shades.
struct Star {
  glm::vec2 corners[10];
  Star(float outer, float inner) {
    for (int i = 0; i < 10; ++i) {
      // Corners are 36 degrees apart starting straight up, even ones on the outer radius and odd
      // ones on the inner.
      const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
      corners[i] = glm::vec2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? outer : inner);
    }
  }
  // Signed distance to the outline (negative inside).
  float Distance(glm::vec2 p) const {
    float nearest = 1e9f;
    bool inside = false;
    // j trails i and starts at the last corner, so the outline is closed.
    for (int i = 0, j = 9; i < 10; j = i++) {
      const glm::vec2 a = corners[j], b = corners[i];
      const glm::vec2 ab = b - a;
      const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::length(p - (a + ab * t)));
      // Each edge crossed by a ray going right from p flips the answer. An edge counts only when
      // its ends lie on different sides of p.y, so horizontal edges are skipped and the divisor is
      // not zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  }
};

glm::vec4 White(float alpha) { return {1, 1, 1, alpha}; }

glm::vec4 Coin(glm::vec2 p) {
  const float r = 60;
  const float edge = Coverage(CircleDistance(p, r));
  if (edge <= 0) return glm::vec4(0);
  const glm::vec3 rim(0.78f, 0.50f, 0.08f), face(1.0f, 0.80f, 0.22f), emboss(0.93f, 0.64f, 0.12f);
  const float d = glm::length(p);
  glm::vec3 c = d > r - 9 ? rim : face;
  c = glm::mix(c, rim, Coverage(std::abs(d - (r - 16)) - 1.5f));  // the inner groove
  static const Star star(30, 13);
  c = glm::mix(c, emboss, Coverage(star.Distance(p)));
  // Light from the upper left, brighter towards it.
  const float light = glm::dot(p / r, glm::normalize(glm::vec2(-1, 1)));
  // The factor is 0.92 in the middle, about 1.08 at the upper left rim and 0.76 at the lower
  // right.
  c *= 0.92f + 0.16f * light;
  c = glm::mix(c, glm::vec3(1, 0.97f, 0.85f), 0.55f * Coverage(CircleDistance(p - glm::vec2(-24, 26), 9)));
  return {c, edge};
}

}  // namespace

int BakeBuiltinSprites() {
  // Halving the distance widens the soft edge to two pixels: full at radius 61, gone at 63.
  AddPicture("ui:round", 128, [](glm::vec2 p) { return White(Coverage(CircleDistance(p, 62) * 0.5f)); });
  AddPicture(
      "ui:rounded", 96, [](glm::vec2 p) { return White(Coverage(RoundedRectDistance(p, glm::vec2(46), 28))); },
      glm::vec4(32));
  // The band covers radius 48 to 62.
  AddPicture("ui:ring", 128, [](glm::vec2 p) { return White(Coverage(std::abs(glm::length(p) - 55) - 7)); });
  AddPicture("ui:soft-dot", 64, [](glm::vec2 p) {
    const float t = std::clamp(1 - glm::length(p) / 31.0f, 0.0f, 1.0f);
    // Smoothstep: the fade has no slope at either end, and t = 0.5 gives 0.5.
    return White(t * t * (3 - 2 * t));
  });
  const Star star(62, 25);
  // Capturing by reference is enough, as AddPicture finishes with the function before it returns.
  AddPicture("ui:star", 128, [&star](glm::vec2 p) { return White(Coverage(star.Distance(p))); });
  AddPicture("ui:coin", 128, Coin);
  // Must match the number of AddPicture calls above.
  return 6;
}

}  // namespace engine
