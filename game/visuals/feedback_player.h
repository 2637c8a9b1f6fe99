#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/improved_behaviour.h"

namespace game {

// A small designer-made reaction (a punch of scale, a burst of particles) that
// gameplay code only starts. It lives on its own child object, so a prefab can
// leave it out; callers skip a missing one.
class FeedbackPlayer : public ImprovedBehaviour {
 public:
  // The object that is punched; empty: the parent of the player's object.
  engine::Handle<engine::SceneObject> target;
  glm::vec3 punchScale{0.25f, 0.25f, 0.25f};
  float duration = 0.25f;
  int vibrato = 6;
  // Particle systems on this object and below it are played too.
  bool playParticles = true;

  void PlayFeedbacks();
  int PlayCount() const { return playCount_; }

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("punchScale", punchScale);
    v("duration", duration);
    v("vibrato", vibrato);
    v("playParticles", playParticles);
  }

 private:
  int playCount_ = 0;
};

// Plays the feedback behind a handle when there is one.
inline void PlayIfSet(const engine::Handle<FeedbackPlayer>& feedback) {
  if (FeedbackPlayer* f = feedback.Get()) f->PlayFeedbacks();
}

}  // namespace game
