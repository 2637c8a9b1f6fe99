/*
 * Connects the game's level events to whichever fader animation is chosen. A fade request blocks
 * touches and plays the cover, whose callback asks the game to start loading; the loaded event
 * then plays the uncover, whose callback lets touches through again. The fader and the canvas
 * group are resolved in OnCreate, before OnStart covers the screen and subscribes.
 */
#include "game/ui/faders/scene_fader_contoller.h"

#include "engine/scene/component_types.h"
#include "game/progression/game_c.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SceneFaderContoller);

void SceneFaderContoller::OnCreate() {
  engine::ui::CanvasGroup* group = GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = Object().AddComponent<engine::ui::CanvasGroup>();
  canvasGroup = group;
  // This build is the desktop one, which plays the Android look.
  if (BaseSceneFaderAnimation* chosen = androidFader.Get()) {
    // The interface is not a Component, so it is cast across to one for the handle, and Fader()
    // casts it back.
    ISceneFaderAnimation* found = chosen->Object().GetComponent<ISceneFaderAnimation>();
    fader = dynamic_cast<engine::Component*>(found);
  }
  if (!fader) engine::Log::Warning("FADER: no fader animation chosen; levels change without one", Name());
}

void SceneFaderContoller::OnStart() {
  ShowImmediately();
  if (GameC* game = GameC::Instance()) {
    game->OnShowFadeUI.Add(this, &SceneFaderContoller::Show);
    game->OnLevelLoaded.Add(this, &SceneFaderContoller::OnLevelLoaded);
  }
}

// A dynamic_cast of null yields null, so callers need a single test for an empty handle.
ISceneFaderAnimation* SceneFaderContoller::Fader() const { return dynamic_cast<ISceneFaderAnimation*>(fader.Get()); }

void SceneFaderContoller::ShowImmediately() {
  ISceneFaderAnimation* f = Fader();
  engine::ui::CanvasGroup* group = canvasGroup.Get();
  if (!f || !group) return;
  f->ShowImmediately();
  group->blocksRaycasts = true;
}

void SceneFaderContoller::Show() {
  ISceneFaderAnimation* f = Fader();
  engine::ui::CanvasGroup* group = canvasGroup.Get();
  if (!f || !group) return;
  group->blocksRaycasts = true;
  f->Show([] {
    if (GameC* game = GameC::Instance()) game->InvokeOnStartLevelLoading();
  });
}

void SceneFaderContoller::Hide() {
  ISceneFaderAnimation* f = Fader();
  engine::ui::CanvasGroup* group = canvasGroup.Get();
  if (!f || !group) return;
  // The callback runs after the animation, when the group may be gone, so it captures a handle
  // instead of the raw pointer.
  engine::Handle<engine::ui::CanvasGroup> g(group);
  // In the wave and up-to-down faders a later Show stops the hide routine, so this callback cannot
  // unblock touches while the screen is being covered.
  f->Hide([g] {
    if (g) g->blocksRaycasts = false;
  });
}

void SceneFaderContoller::HideImmediately() {
  ISceneFaderAnimation* f = Fader();
  engine::ui::CanvasGroup* group = canvasGroup.Get();
  if (!f || !group) return;
  f->HideImmediately();
  group->blocksRaycasts = false;
}

}  // namespace game
