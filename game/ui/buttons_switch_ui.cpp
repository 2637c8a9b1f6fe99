/*
 * Gives each switch button one action with a fixed step, -1 for left and +1 for right, and runs
 * the scale animation of the badge.
 */
#include "game/ui/buttons_switch_ui.h"

#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonsSwitchUI);

void ButtonsSwitchUI::Bind(engine::ui::Button* button, const SwitchAction& action, int step) {
  if (!button) return;
  // Without the clear, repeated calls would stack listeners and one press would switch several
  // times.
  button->onClick.Clear();
  // The action is copied into the listener because the reference passed in may be gone by the time
  // of a press.
  button->onClick.Subscribe(this, [action, step] {
    if (action) action(step);
  });
}

void ButtonsSwitchUI::ShowLeft(const SwitchAction& eventForPressLeft) { Bind(buttonLeft.Get(), eventForPressLeft, -1); }

void ButtonsSwitchUI::ShowRight(const SwitchAction& eventForPressRight) {
  Bind(buttonRight.Get(), eventForPressRight, +1);
}

void ButtonsSwitchUI::ActiveButton(bool state, int x) {
  engine::ui::Button* button = x == 1 ? buttonRight.Get() : x == 0 ? buttonLeft.Get() : nullptr;
  if (button) button->Object().SetActive(state);
}

void ButtonsSwitchUI::ShowMoneyHave(bool state) {
  engine::ui::Image* badge = haveMoneyImage.Get();
  if (!badge) return;
  engine::Transform& t = badge->GetTransform();
  // The pulse loops without end, so it has to be killed before another tween may write the same
  // scale.
  engine::KillTweensOf(t);
  if (!state) {
    engine::DoScale(t, 0.0f, timeToBack);
    return;
  }
  const glm::vec3 pulseTo = toScale;
  const float pulseTime = TimeToScale;
  engine::Handle<engine::ui::Image> target(badge);
  // With the default fields the badge reaches scale 1 in 0.5 s, then swings between 1 and 0.5, one
  // second each way.
  engine::DoScale(t, 1.0f, TimeToScale * 0.5f).OnComplete([target, pulseTo, pulseTime] {
    if (engine::ui::Image* b = target.Get())
      engine::DoScale(b->GetTransform(), pulseTo, pulseTime).SetLoops(-1, engine::LoopType::Yoyo);
  });
}

void ButtonsSwitchUI::SetActionLeft(const SwitchAction& eventForPress, int x) {
  if (eventForPress) eventForPress(x);
}

void ButtonsSwitchUI::SetActionRight(const SwitchAction& eventForPress, int x) {
  if (eventForPress) eventForPress(x);
}

}  // namespace game
