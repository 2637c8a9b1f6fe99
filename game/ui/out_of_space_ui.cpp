#include "game/ui/out_of_space_ui.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/ui/ui_tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(OutOfSpaceUI);

// Messages fade by real time: they answer the player, whatever the game speed.
// The eases keep a message at nearly full opacity for most of its 0.6 s, so
// it reads over any background: a quick rise, and a fall held back to its end.
void OutOfSpaceUI::Show() {
  if (isShowed) return;
  engine::ui::CanvasGroup* group = outOfSpaceui.Get();
  if (!group) {
    engine::Log::Warning("UI: message panel has no canvas group; nothing shown", Name());
    return;
  }
  isShowed = true;
  engine::Handle<OutOfSpaceUI> self(this);
  engine::ui::DoFade(*group, 1, FadeInTime).SetEase(engine::Ease::OutExpo).SetRealTime().OnComplete([self] {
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
  engine::ui::DoFade(*group, 0, FadeOutTime).SetEase(engine::Ease::InExpo).SetRealTime().OnComplete([self] {
    if (OutOfSpaceUI* panel = self.Get()) panel->isShowed = false;
  });
}

}  // namespace game
