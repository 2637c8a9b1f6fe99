/*
 * Writes a quest's count and picture into the label and fades its canvas group. Text, picture and
 * group are handled separately, so a missing one does not stop the others.
 */
#include "game/progression/quest_world_ui.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(QuestWorldUi);

void QuestWorldUi::SetQuestUi(const QuestUiView* quest) {
  engine::ui::Text* label = text.Get();
  if (!label) {
    engine::Log::Warning("QUEST: the quest label has no text to show the quest on", Name());
  } else {
    label->text = quest ? std::to_string(quest->collected) + "/" + std::to_string(quest->needed) : "";
  }
  // Checked after the text is set, so a null quest still empties it.
  if (!quest || quest->picture.empty()) return;
  if (engine::ui::Image* picture = questImage.Get()) picture->sprite = quest->picture;
}

void QuestWorldUi::FadeTo(float alpha) {
  engine::ui::CanvasGroup* group = thisUi.Get();
  if (!group) {
    engine::Log::Warning("QUEST: the quest label has no canvas group to fade", Name());
    return;
  }
  // A fade still running would pull the same group's alpha towards its own target.
  engine::KillTweensOf(group);
  engine::ui::DoFade(*group, alpha, kFadeTime);
}

}  // namespace game
