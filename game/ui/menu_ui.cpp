/*
 * Waits for the game to finish initialising, then listens for the level end, which it logs, and
 * for buy clicks, which it passes on as OnCrateBuyed during play.
 */
#include "game/ui/menu_ui.h"

#include "engine/scene/component_types.h"
#include "game/progression/game_c.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MenuUI);

void MenuUI::OnStart() {
  if (GameC* game = GameC::Instance()) game->OnInitCompleted.Add(this, &MenuUI::Init);
}

void MenuUI::Init() {
  if (GameC* game = GameC::Instance()) game->OnLevelEnd.Add(this, &MenuUI::OnLevelEnd);
  // The button is optional; without it the level end is still followed.
  if (engine::ui::Button* button = buyButton.Get()) button->onClick.Subscribe(this, [this] { BuyCrate(); });
}

void MenuUI::OnLevelEnd(bool playerWon) { engine::Log::Info(playerWon ? "GAME: level won" : "GAME: level lost"); }

void MenuUI::BuyCrate() {
  GameC* game = GameC::Instance();
  if (game && game->isPlaying) OnCrateBuyed.Raise();
}

}  // namespace game
