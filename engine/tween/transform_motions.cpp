/*
 * Moves a transform along shapes that a plain blend of two values does not give: hops, turns about
 * its own axes and a turn towards a point. Begin must run before Apply, since it captures the
 * start that Apply works from. Apply then computes the placement from that start and the progress
 * alone, so no step builds on the one before.
 */
#include "engine/tween/transform_motions.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/tween/tween_values.h"

namespace engine {

// ---- jump ----

JumpMotion::JumpMotion(const Transform& transform, VectorSlot slot, glm::vec3 to, float height, int jumps)
    : slots_(transform), slot_(slot), to_(to), height_(height), jumps_(jumps) {
  if (jumps_ < 1) {
    Log::Warning("TWEEN: a jump needs at least one hop; making one", transform.Object().Name());
    jumps_ = 1;
  }
}

void JumpMotion::Begin(bool relative) {
  start_ = slots_.Read(slot_);
  end_ = relative ? start_ + to_ : to_;
}

void JumpMotion::Apply(float progress) {
  glm::vec3 at = progress == 1 ? end_ : TweenValues<glm::vec3>::Lerp(start_, end_, progress);
  const float hops = progress * static_cast<float>(jumps_);
  const float hop = hops - std::floor(hops);  // 0 at every landing
  // 4 * hop * (1 - hop) is 0 at both ends of a hop and 1 in its middle. With 2 jumps, progress
  // 0.25 gives hops 0.5, so y is lifted by the full height.
  at.y += height_ * 4 * hop * (1 - hop);
  slots_.Write(slot_, at);
}

// ---- turn about own axes ----

AxisTurnMotion::AxisTurnMotion(const Transform& transform, RotationSlot slot, glm::vec3 degrees)
    : slots_(transform), slot_(slot), degrees_(degrees) {}

void AxisTurnMotion::Begin(bool /*relative*/) { start_ = slots_.Read(slot_); }

// Multiplying on the right turns about the object's own axes, and scaling the degrees before the
// conversion lets 720 turn twice.
void AxisTurnMotion::Apply(float progress) { slots_.Write(slot_, start_ * QuatFromEuler(degrees_ * progress)); }

// ---- look at ----

LookAtMotion::LookAtMotion(const Transform& transform, glm::vec3 worldPoint, glm::vec3 up)
    : slots_(transform), point_(worldPoint), up_(up) {}

void LookAtMotion::Begin(bool /*relative*/) {
  Transform* t = slots_.Get();
  if (!t) return;
  from_ = t->Rotation();
  // The transform's own LookAt knows the axis conventions; undone right after.
  const glm::quat local = t->LocalRotation();
  t->LookAt(point_, up_);
  to_ = t->Rotation();
  t->SetLocalRotation(local);
}

void LookAtMotion::Apply(float progress) {
  slots_.Write(RotationSlot::Rotation, progress == 1 ? to_ : TweenValues<glm::quat>::Lerp(from_, to_, progress));
}

}  // namespace engine
