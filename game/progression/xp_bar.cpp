/*
 * Draws a level controller's XP and level on a world sign. Setup() subscribes, then draws the
 * present state; later XP events refill the bar, and level gains rewrite both labels and play an
 * effect. Redraws fetch the controller from the subscription and do nothing when it has none.
 */
#include "game/progression/xp_bar.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "game/economy/particles_controller.h"
#include "game/progression/xp_display_values.h"

namespace game {

ENGINE_REGISTER_COMPONENT(XpBar);

void XpBar::Setup() {
  LevelController* xp = levelController.Get();
  if (!xp) {
    engine::Log::Error("XP: the XP bar has no levelController to show", Name());
    return;
  }
  levelEvents_.Connect(
      *xp, this, [this] { RedrawBar(); }, [this] { ShowLevelGained(); });
  RedrawBar();
  RedrawLevels();
}

void XpBar::RedrawBar() {
  LevelController* xp = levelEvents_.Controller();
  engine::ui::Image* fill = bar.Get();
  if (xp && fill) fill->fillAmount = XpFill(*xp);
}

void XpBar::RedrawLevels() {
  LevelController* xp = levelEvents_.Controller();
  if (!xp) return;
  if (engine::ui::Text* label = levelText.Get()) label->text = std::to_string(xp->GetLevel());
  // At level 4 the two labels read 4 and 5.
  if (engine::ui::Text* label = nextLevelText.Get()) label->text = std::to_string(xp->GetLevel() + 1);
}

void XpBar::ShowLevelGained() {
  RedrawLevels();
  ParticlesController* effects = ParticlesController::Instance();
  // The labels are already redrawn, so without an effects controller only the burst is skipped.
  if (!effects) return;
  engine::SceneObject* place = levelUpVfxPos.Get();
  if (!place) {
    engine::Log::Warning("XP: the XP bar has no levelUpVfxPos; the level-up effect plays at the bar", Name());
    place = &Object();
  }
  effects->InstantiateLevelUpVfx(place->GetTransform().Position(), glm::quat(1, 0, 0, 0));
}

}  // namespace game
