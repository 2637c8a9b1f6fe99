#include "game/progression/xp_bar_ui_screen_space.h"

#include <string>

#include "engine/scene/component_types.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/particles_controller.h"
#include "game/progression/game_c.h"
#include "game/progression/xp_display_values.h"
#include "game/progression/xp_target_follower.h"

namespace game {

ENGINE_REGISTER_COMPONENT(XpBarUiScreenSpace);

namespace {

// The level-up burst is a world effect while the level text lives on the
// screen, where an element's own position is in pixels: the burst goes on the
// camera's ray through the text instead.
glm::vec3 EffectPointOver(engine::SceneObject& element) {
  glm::vec3 point;
  auto* rect = element.GetComponent<engine::ui::RectTransform>();
  if (rect && WorldPointUnder(*rect, XpBarUiScreenSpace::kLevelUpEffectDepth, point)) return point;
  return element.GetTransform().Position();
}

}  // namespace

void XpBarUiScreenSpace::OnStart() {
  GameC* game = GameC::Instance();
  if (!game) {
    engine::Log::Warning("XP: no game controller to wait for; the XP bar shows the XP as it is now", Name());
    Init();
    return;
  }
  initConnection_ = game->OnInitCompleted.Add(this, &XpBarUiScreenSpace::Init);
}

void XpBarUiScreenSpace::Init() {
  LevelController* xp = LevelController::Instance();
  if (!xp) return;  // the lookup has said so in the log
  levelEvents_.Connect(
      *xp, this, [this] { RedrawXp(); }, [this] { ShowLevelGained(); });
  RedrawXp();
  RedrawLevel();
}

void XpBarUiScreenSpace::RedrawXp() {
  LevelController* xp = levelEvents_.Controller();
  if (!xp) return;
  if (engine::ui::Image* fill = bar.Get()) fill->fillAmount = XpFill(*xp);
  if (engine::ui::Text* label = xpText.Get()) label->text = XpCountText(*xp);
}

void XpBarUiScreenSpace::RedrawLevel() {
  LevelController* xp = levelEvents_.Controller();
  if (!xp) return;
  if (engine::ui::Text* label = levelText.Get()) label->text = std::to_string(xp->GetLevel());
}

void XpBarUiScreenSpace::ShowLevelGained() {
  RedrawLevel();
  ParticlesController* effects = ParticlesController::Instance();
  engine::ui::Text* label = levelText.Get();
  if (!effects) return;
  const glm::vec3 at = label ? EffectPointOver(label->Object()) : GetTransform().Position();
  effects->InstantiateLevelUpVfx(at, glm::quat(1, 0, 0, 0));
}

}  // namespace game
