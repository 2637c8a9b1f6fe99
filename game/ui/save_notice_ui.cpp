#include "game/ui/save_notice_ui.h"

#include "engine/scene/component_types.h"
#include "game/save/save_load_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SaveNoticeUI);

void SaveNoticeUI::OnStart() {
  if (engine::ui::CanvasGroup* panel = group.Get()) panel->alpha = 0;
}

// Asked every frame: the store's state changes on writes, which have no event
// of their own for failures, and the check is a string comparison.
void SaveNoticeUI::OnUpdate() {
  const SaveLoadSystem* store = SaveLoadSystem::Registration();
  const std::string& notice = store ? store->Notice() : shown_;
  if (notice != shown_) Show(notice);
}

void SaveNoticeUI::Show(const std::string& notice) {
  shown_ = notice;
  if (engine::ui::Text* text = label.Get()) text->text = notice;
  if (engine::ui::CanvasGroup* panel = group.Get()) panel->alpha = notice.empty() ? 0.0f : 1.0f;
}

}  // namespace game
