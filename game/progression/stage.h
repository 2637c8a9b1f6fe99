#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/core/improved_behaviour.h"
#include "game/progression/stage_progress_mark.h"

namespace game {

// The building of one restaurant world: a row of looks shown one at a time as
// its quests are done, a fog over it while locked and a camera that looks over
// it once it opens.
class Stage : public ImprovedBehaviour {
 public:
  std::vector<engine::Handle<StageProgressMark>> visuals;
  engine::Handle<engine::SceneObject> fog;
  engine::Handle<engine::SceneObject> overlookCam;
  int32_t progress = 0;
  const float overlookTimeOffset = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("visuals", visuals);
    v("fog", fog);
    v("overlookCam", overlookCam);
    v("progress", progress);
  }

  // Shows mark `value`, or the last one for a value past the marks; the
  // counter takes `value` in any case.
  void Load(int value);
  // The next mark; past the last one only the counter grows.
  void Progress();
  // Shows the last mark, keeping the counter.
  void UpgradeToMax();
  void UnlockStage();
  // Looks over the stage while its fog clears, then hands the view back.
  void OverlookScene();

  // The mark shown, or -1 when none is.
  int ShownMark() const;

 private:
  void ShowOnly(size_t index);
  void HideFog();
  engine::Routine Overlook();
};

}  // namespace game
