#include "game/ui/out_of_space_ui.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/ui/ui_tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(OutOfSpaceUI);

// Messages fade by real time: they answer the player, whatever the game speed.
void OutOfSpaceUI::Show() {
  if (isShowed) return;
  engine::ui::CanvasGroup* group = outOfSpaceui.Get();
  if (!group) {
    engine::Log::Warning("UI: message panel has no canvas group; nothing shown", Name());
    return;
  }
  isShowed = true;
  engine::Handle<OutOfSpaceUI> self(this);
  engine::ui::DoFade(*group, 1, FadeInTime).SetRealTime().OnComplete([self] {
    if (OutOfSpaceUI* panel = self.Get()) panel->Reset();
  });
}

void OutOfSpaceUI::Reset() {
  engine::ui::CanvasGroup* group = outOfSpaceui.Get();
  if (!group) {
    isShowed = false;
    return;
  }
  engine::Handle<OutOfSpaceUI> self(this);
  engine::ui::DoFade(*group, 0, FadeOutTime).SetRealTime().OnComplete([self] {
    if (OutOfSpaceUI* panel = self.Get()) panel->isShowed = false;
  });
}

}  // namespace game
