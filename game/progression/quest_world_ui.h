#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"

namespace game {

// What the quest label needs of a quest: how far its goal is and what dish it
// asks for. The quest line fills one from its current quest.
struct QuestUiView {
  int collected = 0;    // dishes counted so far
  int needed = 0;       // dishes the goal asks for
  std::string picture;  // the asked dish's interface sprite ("emoji:🍔"); empty: unknown
};

// The label over the main character: "1/3" and the picture of the dish the
// current quest asks for, faded in and out as a whole.
class QuestWorldUi : public ImprovedBehaviour {
 public:
  static constexpr float kFadeTime = 0.2f;

  engine::Handle<engine::ui::Text> text;
  engine::Handle<engine::ui::CanvasGroup> thisUi;
  engine::Handle<engine::ui::Image> questImage;

  template <class V>
  void Reflect(V& v) {
    v("text", text);
    v("thisUi", thisUi);
    v("questImage", questImage);
  }

  // Null: no quest, the text empties and the picture stays. An unknown
  // picture also leaves the one shown.
  void SetQuestUi(const QuestUiView* quest);
  void SetQuestUi(const QuestUiView& quest) { SetQuestUi(&quest); }
  // Fade the whole label in / out; the later call wins over a fade under way.
  void Show() { FadeTo(1); }
  void Hide() { FadeTo(0); }

 private:
  void FadeTo(float alpha);
};

}  // namespace game
