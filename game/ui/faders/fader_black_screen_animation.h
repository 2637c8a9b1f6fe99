/*
 * Declares the settings and widgets of a fader that treats its picture and its text as separate
 * fades. The picture's fade decides when the callback runs.
 */
#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/faders/scene_fader_animation.h"

namespace game {

// A full-screen picture faded in and out, with "Loading" and cycling dots.
class FaderBlackScreenAnimation : public BaseSceneFaderAnimation {
 public:
  // Length of one fade, used for showing and for hiding.
  float fadeTime = 0.5f;
  engine::Ease fadeEase = engine::Ease::OutQuad;
  engine::Handle<engine::ui::Image> fadeImage;
  // Groups the text so that its alpha can change apart from the picture's.
  engine::Handle<engine::ui::CanvasGroup> loadingTextCanvas;
  engine::Handle<engine::ui::Text> loadingText;
  std::string loadingTextStr = "Loading";
  // Dot steps per second of clock time: at 1 the cycle of four texts takes 4 seconds, at 2 it
  // takes 2.
  float dotsSpeed = 1;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;
  // "Loading" and 0 to 3 dots, by game time.
  std::string LoadingText() const;

  template <class V>
  void Reflect(V& v) {
    v("fadeTime", fadeTime);
    v("fadeEase", fadeEase);
    v("fadeImage", fadeImage);
    v("loadingTextCanvas", loadingTextCanvas);
    v("loadingText", loadingText);
    v("loadingTextStr", loadingTextStr);
    v("dotsSpeed", dotsSpeed);
  }
};

}  // namespace game
