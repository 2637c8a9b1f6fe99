#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/improved_behaviour.h"

namespace game {

// The left and right restaurant switch buttons and the money badge that
// pulses while a closed restaurant can be afforded.
class ButtonsSwitchUI : public ImprovedBehaviour {
 public:
  // What a switch button does: called with -1 (left) or +1 (right).
  using SwitchAction = std::function<void(int)>;

  engine::Handle<engine::ui::Button> buttonLeft;
  engine::Handle<engine::ui::Button> buttonRight;
  engine::Handle<engine::ui::Image> haveMoneyImage;
  float timeToBack = 0.2f;
  float TimeToScale = 1;
  glm::vec3 toScale{0.5f, 0.5f, 0.5f};

  template <class V>
  void Reflect(V& v) {
    v("buttonLeft", buttonLeft);
    v("buttonRight", buttonRight);
    v("haveMoneyImage", haveMoneyImage);
    v("timeToBack", timeToBack);
    v("TimeToScale", TimeToScale);
    v("toScale", toScale);
  }

  // Each replaces every earlier action of its button.
  void ShowLeft(const SwitchAction& eventForPressLeft);
  void ShowRight(const SwitchAction& eventForPressRight);
  // x = 1: the right button, x = 0: the left one; other values do nothing.
  void ActiveButton(bool state, int x);
  void ShowMoneyHave(bool state);
  void SetActionLeft(const SwitchAction& eventForPress, int x);
  void SetActionRight(const SwitchAction& eventForPress, int x);

 private:
  void Bind(engine::ui::Button* button, const SwitchAction& action, int step);
};

}  // namespace game
