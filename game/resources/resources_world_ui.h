#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pool_object.h"
#include "game/resources/base_resource.h"

namespace game {

// The little world-space label over a lying dish: its merge count and a
// progress bar. Made from its template when the dish is registered and
// destroyed when the dish leaves the scene.
class ResourcesWorldUi : public PoolObject {
 public:
  engine::Handle<engine::SceneObject> cameraTransform;
  engine::Handle<engine::ui::Image> barImage;
  engine::Handle<BaseResource> bindedResource;
  engine::Handle<engine::ui::CanvasGroup> detailedInfo;
  engine::Handle<engine::ui::CanvasGroup> bar;
  engine::Handle<engine::ui::Text> text;
  const float feedbackTime = 0.1f;

  template <class V>
  void Reflect(V& v) {
    v("barImage", barImage);
    v("detailedInfo", detailedInfo);
    v("bar", bar);
    v("text", text);
  }

  void SetBindedResource(BaseResource& resource, bool isBack);
  void UpdateText();
  void UpdateBar();

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void OnMergeWith();
  void OnRemoved();
  void OnInteraction();
  void OnStopInteraction();
  void Unsubscribe();
  void Fade(const engine::Handle<engine::ui::CanvasGroup>& group, float alpha);
  void ScaleTo(float scale);
  bool IsTopTier() const;

  bool Shown() const;

  // Where the two groups are heading, and until when a fade runs.
  float infoAlpha_ = 0, barAlpha_ = 0;
  double fadeEnd_ = 0;
  bool placed_ = false;
  glm::vec3 lastPlace_{0}, lastEye_{0};
  // The dish's events this label listens to; they end with the label.
  engine::ScopedConnection mergeConnection_, removedConnection_, interactionConnection_, stopConnection_,
      scoreConnection_;
};

}  // namespace game
