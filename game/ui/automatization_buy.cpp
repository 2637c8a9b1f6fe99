/*
 * Fills in the automation offer and passes a press of its button on as an event. Every handle is
 * resolved and tested on its own, so a layout that lacks one widget still gets the others updated.
 */
#include "game/ui/automatization_buy.h"

#include "engine/scene/component_types.h"
#include "game/economy/large_numbers_formater.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AutomatizationBuy);

void AutomatizationBuy::OnStart() {
  if (engine::ui::Button* b = button.Get()) b->onClick.Subscribe(this, [this] { PressBuy(); });
}

void AutomatizationBuy::ShowBuy(int cost, int lvlNeed, bool state) {
  if (engine::SceneObject* object = buttonRef.Get()) object->SetActive(state);
  // A hidden offer keeps its old texts, since the next call with state true rewrites them.
  if (!state) return;
  if (engine::ui::Text* label = textCost.Get()) label->text = LargeNumbersFormater::FormatNumber(cost, "N0", "N2");
  if (engine::ui::Text* label = textForLevel.Get()) label->text = "NEED LVL " + std::to_string(lvlNeed);
}

void AutomatizationBuy::Showlvl(bool state) {
  if (engine::SceneObject* container = lvlContainer.Get()) container->SetActive(!state);
  if (engine::ui::Image* image = background.Get()) image->sprite = state ? active : nonActive;
}

void AutomatizationBuy::PressBuy() { BuyAutomatization.Raise(); }

}  // namespace game
