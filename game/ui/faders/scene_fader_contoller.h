#pragma once
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/faders/scene_fader_animation.h"

namespace game {

// Covers the screen while a level loads: covered from the first frame, Show on
// every level-change request (loading starts when it is done), Hide once the
// level is in place. Touches are blocked from the start of Show to the end of Hide.
class SceneFaderContoller : public ImprovedBehaviour {
 public:
  engine::Handle<BaseSceneFaderAnimation> iosFader;
  engine::Handle<BaseSceneFaderAnimation> androidFader;
  engine::Handle<engine::Component> fader;  // the ISceneFaderAnimation in use
  engine::Handle<engine::ui::CanvasGroup> canvasGroup;

  void ShowImmediately();
  void Show();
  void Hide();
  void HideImmediately();

  template <class V>
  void Reflect(V& v) {
    v("iosFader", iosFader);
    v("androidFader", androidFader);
  }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  ISceneFaderAnimation* Fader() const;
  void OnLevelLoaded(int) { Hide(); }
};

}  // namespace game
