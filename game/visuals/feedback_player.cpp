/*
 * Starts a scale punch on the target, or on the parent when no target is set, and then plays the
 * particle systems found from its own object.
 */
#include "game/visuals/feedback_player.h"

#include "engine/render/particle_system.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FeedbackPlayer);

void FeedbackPlayer::PlayFeedbacks() {
  // Counts requests, even when nothing is punched or played.
  ++playCount_;
  engine::Transform* punched = target ? &target->GetTransform() : GetTransform().Parent();
  // The dot product is the squared length, so a zero punch starts no tween.
  if (punched && glm::dot(punchScale, punchScale) > 0) {
    engine::DoPunchScale(*punched, punchScale, duration, vibrato);
  }
  if (!playParticles) return;
  for (engine::ParticleSystem* particles : Object().GetComponentsInChildren<engine::ParticleSystem>())
    particles->Play();
}

}  // namespace game
