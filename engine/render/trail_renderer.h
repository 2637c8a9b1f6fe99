#pragma once
#include <deque>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/render/color_gradient.h"
#include "engine/render/particle_system.h"

namespace engine {

// A ribbon that follows a moving object: points are dropped every
// `minVertexDistance` of travel and fade out after `time` seconds. The width
// and colour run from the head (newest) to the tail (oldest).
class TrailRenderer : public Component {
 public:
  float time = 0.4f;
  float startWidth = 0.25f;
  float endWidth = 0;
  ColorGradient colorGradient;  // over head (0) to tail (1); no keys: white
  float minVertexDistance = 0.1f;
  bool emitting = true;
  std::string texture;  // sprite name; empty: plain colour
  ParticleBlend blend = ParticleBlend::Alpha;

  struct Point {
    glm::vec3 position;
    float birth;  // in the trail's clock
  };

  // A trail that neither emits nor has points left to fade sleeps (see
  // Component::SleepUpdates) until its object moves; turning it on through
  // here wakes it at once.
  void SetEmitting(bool on) {
    emitting = on;
    if (on) WakeUpdates();
  }
  // Forgets every point (after a teleport, or when an object is reused).
  void Clear() { points_.clear(); }
  const std::deque<Point>& Points() const { return points_; }
  // Seconds on the trail's clock (scaled game time).
  float Now() const;
  int PointCount() const { return static_cast<int>(points_.size()); }

  template <class V>
  void Reflect(V& v) {
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("colorGradient", colorGradient);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
    v("texture", texture);
    v("blend", blend);
  }

 protected:
  // After every update and tween, so the head sits where the object ends the frame.
  void OnLateUpdate() override;
  void OnDisable() override { Clear(); }

 private:
  std::deque<Point> points_;
};

}  // namespace engine
