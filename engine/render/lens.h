#pragma once

namespace engine {

// What a camera sees through: the vertical field of view in degrees and the
// clip distances. A virtual camera carries one; the camera brain hands the
// live one (or a blend of two) to the main camera.
struct Lens {
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;

  template <class V>
  void Reflect(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
  }
};

// Straight blend of every field: t 0 gives `from`, 1 gives `to`.
inline Lens LerpLens(const Lens& from, const Lens& to, float t) {
  const auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(from.fieldOfView, to.fieldOfView), mix(from.nearClip, to.nearClip), mix(from.farClip, to.farClip)};
}

}  // namespace engine
