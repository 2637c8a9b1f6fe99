/*
 * Builds the punch and shake tweens for a transform's position, rotation and scale. The public
 * functions pick a channel and, for the shakes given a single number, widen the strength to three
 * axes; Punch and Shake do the rest. Both wrap a motion in Tween::Animate, bind the tween to the
 * transform and set a linear ease.
 */
#include <memory>

#include "engine/tween/shake_motions.h"
#include "engine/tween/transform_tweens.h"

namespace engine {
namespace {

// Their own wave is the shape; an ease on top would bunch the swings up.
Tween Punch(Transform& t, ShakeChannel channel, glm::vec3 punch, float d, int vibrato, float elasticity) {
  return Tween::Animate(std::make_unique<PunchMotion>(t, channel, punch, vibrato, elasticity), d)
      .SetTarget(t)
      .SetEase(Ease::Linear);
}

// Duration comes before strength here, whereas Punch takes the punch before the duration.
Tween Shake(Transform& t, ShakeChannel channel, float d, glm::vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
  // The random path is drawn when the tween is made, not when it begins, so two shakes made in a
  // different order draw different numbers whatever their delays.
  auto path = MakeShakePath(d, strength, vibrato, randomness, fadeOut);
  return Tween::Animate(std::make_unique<ShakeMotion>(t, channel, std::move(path)), d)
      .SetTarget(t)
      .SetEase(Ease::Linear);
}

}  // namespace

Tween DoPunchPosition(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, ShakeChannel::Position, punch, d, vibrato, elasticity);
}
Tween DoPunchRotation(Transform& t, glm::vec3 punchDegrees, float d, int vibrato, float elasticity) {
  // The three numbers are Euler degrees here, not a distance.
  return Punch(t, ShakeChannel::Rotation, punchDegrees, d, vibrato, elasticity);
}
Tween DoPunchScale(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, ShakeChannel::Scale, punch, d, vibrato, elasticity);
}

Tween DoShakePosition(Transform& t, float d, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, ShakeChannel::Position, d, strength, vibrato, randomness, fadeOut);
}
Tween DoShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  // One strength serves all three axes: 0.5 becomes (0.5, 0.5, 0.5).
  return Shake(t, ShakeChannel::Position, d, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween DoShakeRotation(Transform& t, float d, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, ShakeChannel::Rotation, d, strength, vibrato, randomness, fadeOut);
}
Tween DoShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, ShakeChannel::Rotation, d, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween DoShakeScale(Transform& t, float d, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, ShakeChannel::Scale, d, strength, vibrato, randomness, fadeOut);
}
Tween DoShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, ShakeChannel::Scale, d, glm::vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace engine
