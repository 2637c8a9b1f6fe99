#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"

namespace game {

// A small line at the top of the screen while the game cannot save (the
// save cannot be read, or cannot be written), so the player is never left
// playing for progress that is not kept. Hidden while saving works.
class SaveNoticeUI : public ImprovedBehaviour {
 public:
  engine::Handle<engine::ui::CanvasGroup> group;
  engine::Handle<engine::ui::Text> label;

  template <class V>
  void Reflect(V& v) {
    v("group", group);
    v("label", label);
  }

  const std::string& Shown() const { return shown_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(const std::string& notice);

  std::string shown_;
};

}  // namespace game
