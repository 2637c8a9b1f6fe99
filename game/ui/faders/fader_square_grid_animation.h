/*
 * Declares a fader that covers the screen with image squares and leaves the order of their reveal
 * to its subclasses. The base class keeps the list of parts and the one running routine, while a
 * subclass overrides Ordered() and can read the squares through the const Parts(). The two
 * concrete faders add nothing else, so they share the same settings and the same Show and Hide.
 */
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/faders/scene_fader_animation.h"

namespace game {

// A checkerboard of squares covering the screen, revealed part by part. The
// order of the parts is what tells the random and the wave faders apart.
class FaderSquareGridAnimation : public BaseSceneFaderAnimation {
 public:
  std::vector<engine::Handle<engine::ui::Image>> horizontalPartTemplates;
  engine::Handle<engine::SceneObject> verticalPartTemplate;
  engine::Handle<engine::SceneObject> partParrent;
  float partsPerIterationCoef = 0.5f;
  float partCountCoef = 90;
  engine::Handle<engine::ui::CanvasGroup> loadingText;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;

  const std::vector<engine::Handle<engine::ui::Image>>& Parts() const { return parts_; }
  int PartsPerIteration() const { return partsPerIteration_; }

  // The key strings are independent of the member names, so renaming a member leaves the key the
  // visitor sees unchanged.
  template <class V>
  void Reflect(V& v) {
    v("horizontalPartTemplates", horizontalPartTemplates);
    v("verticalPartTemplate", verticalPartTemplate);
    v("partParrent", partParrent);
    v("partsPerIterationCoef", partsPerIterationCoef);
    v("partCountCoef", partCountCoef);
    v("loadingText", loadingText);
  }

 protected:
  void OnCreate() override;
  // The parts in the order they are revealed.
  virtual std::vector<engine::Handle<engine::ui::Image>> Ordered() = 0;

 private:
  void BuildGrid();
  // The callback is taken by value, so a coroutine body keeps its own copy across suspensions.
  engine::Routine Reveal(float alpha, std::function<void()> callback);
  void SetAll(float alpha);
  std::vector<engine::Handle<engine::ui::Image>> parts_;
  int partsPerIteration_ = 1;
  engine::RoutineRef running_;
};

class FaderRandomSquareAnimation : public FaderSquareGridAnimation {
 protected:
  // The result is a separate vector, so reordering it does not disturb parts_.
  std::vector<engine::Handle<engine::ui::Image>> Ordered() override;
};

class FaderWaveSquareAnimation : public FaderSquareGridAnimation {
 protected:
  std::vector<engine::Handle<engine::ui::Image>> Ordered() override;
};

}  // namespace game
