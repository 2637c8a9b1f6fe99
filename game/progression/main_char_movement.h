#pragma once
#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "game/core/improved_behaviour.h"

namespace game {

class MainQuestLine;

// Takes the main character to the stage of the world tier: walking there when
// a new stage opens, placed there at once when the game starts on it.
class MainCharMovement : public ImprovedBehaviour {
 public:
  engine::Handle<engine::SceneObject> firstStagePos;
  engine::Handle<engine::SceneObject> secondStagePos;
  engine::Handle<engine::SceneObject> thirdStagePos;
  engine::Handle<engine::Animator> mainCharAnimator;
  engine::Handle<engine::SceneObject> mainCharModelTransform;
  engine::Handle<MainQuestLine> mainQuestLine;
  const float moveTime = 3.0f;

  template <class V>
  void Reflect(V& v) {
    v("firstStagePos", firstStagePos);
    v("secondStagePos", secondStagePos);
    v("thirdStagePos", thirdStagePos);
    v("mainCharAnimator", mainCharAnimator);
    v("mainCharModelTransform", mainCharModelTransform);
    v("mainQuestLine", mainQuestLine);
  }

  // Walks to the stage of the world tier (the first stage: glides, no walk).
  void CheckPos();
  void Move() { CheckPos(); }

 protected:
  void OnStart() override { LoadPos(); }

 private:
  void LoadPos();
  void OnPositionReached(engine::SceneObject& stagePos);
  engine::SceneObject* StagePos(int worldTier) const;
  // The stage's place, or null with a warning naming the world tier.
  engine::SceneObject* PlaceOnStage(int worldTier) const;
  void SetWalking(bool walking);

  engine::Tween move_;
};

}  // namespace game
