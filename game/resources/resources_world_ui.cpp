#include "game/resources/resources_world_ui.h"

#include <string>

#include "engine/core/host.h"
#include "engine/render/camera.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ResourcesWorldUi);

namespace {
const glm::vec3 kAboveDish{0, 0.5f, 0};
}

bool ResourcesWorldUi::IsTopTier() const {
  const BaseResource* d = bindedResource.Get();
  return d && d->GetResourceTier() == ResourceTier::Fifth;
}

void ResourcesWorldUi::SetBindedResource(BaseResource& resource, bool isBack) {
  Unsubscribe();
  bindedResource = &resource;
  mergeConnection_ = resource.OnMergeWithResource.Add(this, &ResourcesWorldUi::OnMergeWith);
  removedConnection_ = resource.OnResourceRemoved.Add(this, &ResourcesWorldUi::OnRemoved);
  interactionConnection_ = resource.OnInteraction.Add(this, &ResourcesWorldUi::OnInteraction);
  stopConnection_ = resource.OnStopInteraction.Add(this, &ResourcesWorldUi::OnStopInteraction);
  scoreConnection_ = resource.UpdateScore.Add(this, &ResourcesWorldUi::UpdateBar);
  UpdateText();
  UpdateBar();
  const engine::ui::CanvasGroup* info = detailedInfo.Get();
  const engine::ui::CanvasGroup* barGroup = bar.Get();
  infoAlpha_ = info ? info->alpha : 0;
  barAlpha_ = barGroup ? barGroup->alpha : 0;
  WakeUpdates();
  if (!isBack) return;
  if (engine::ui::CanvasGroup* shownInfo = detailedInfo.Get()) shownInfo->alpha = 0;
  infoAlpha_ = 0;
  Fade(bar, 1);
  GetTransform().SetLocalScale(glm::vec3(1.5f));
  OnStopInteraction();
}

void ResourcesWorldUi::UpdateText() {
  engine::ui::Text* label = text.Get();
  const BaseResource* d = bindedResource.Get();
  if (!label || !d) return;
  if (IsTopTier()) {
    label->text.clear();
    return;
  }
  label->text =
      std::to_string(d->resoucesAlredyMergedWith + 1) + "/" + std::to_string(d->resourcesNededToFullMerge + 1);
}

void ResourcesWorldUi::UpdateBar() {
  engine::ui::Image* image = barImage.Get();
  const BaseResource* d = bindedResource.Get();
  if (!image || !d) return;
  image->fillAmount = IsTopTier() ? 1.0f : d->GetResoucesAlredyMergedWithNormalized();
}

void ResourcesWorldUi::OnStart() {
  if (engine::Camera* camera = engine::Camera::Main()) cameraTransform = &camera->Object();
}

bool ResourcesWorldUi::Shown() const {
  return infoAlpha_ > 0 || barAlpha_ > 0 || engine::Host::Current().GetClock().Time() < fadeEnd_;
}

void ResourcesWorldUi::OnLateUpdate() {
  // A hidden label (most of them, most of the time) need not follow its dish;
  // it is placed again on the first frame it shows.
  if (!Shown()) {
    placed_ = false;
    SleepUpdates();  // until a fade or a new dish shows it
    return;
  }
  const BaseResource* d = bindedResource.Get();
  if (!d) return;
  if (!cameraTransform) OnStart();
  engine::SceneObject* camera = cameraTransform.Get();
  const glm::vec3 place = d->GetTransform().Position() + d->offsetForUI + kAboveDish;
  const glm::vec3 eye = camera ? camera->GetTransform().Position() : glm::vec3(0);
  // Thousands of labels sit still most of the time; only a move turns one.
  if (placed_ && place == lastPlace_ && eye == lastEye_) return;
  placed_ = true;
  lastPlace_ = place;
  lastEye_ = eye;
  engine::Transform& t = GetTransform();
  t.SetPosition(place);
  // Forward (+z) at the camera, as a world-space canvas expects to be read.
  if (camera) t.LookAt(eye);
}

void ResourcesWorldUi::OnInteraction() {
  if (IsTopTier()) return;
  UpdateBar();
  UpdateText();
  Fade(detailedInfo, 0.8f);
  Fade(bar, 1);
  ScaleTo(1.5f);
}

void ResourcesWorldUi::OnStopInteraction() {
  if (IsTopTier()) return;
  UpdateText();
  UpdateBar();
  Fade(detailedInfo, 0);
  ScaleTo(1);
  const engine::ui::Image* image = barImage.Get();
  if (image && image->fillAmount == 0) Fade(bar, 0);
}

void ResourcesWorldUi::OnMergeWith() {
  UpdateBar();
  Fade(bar, 1);
  UpdateText();
}

void ResourcesWorldUi::OnRemoved() {
  Unsubscribe();
  engine::Host::Current().Destroy(&Object());
}

// Reaches the dish's events even when the dish's handle has gone stale (it
// went back to its pool): the connections know their events.
void ResourcesWorldUi::Unsubscribe() {
  for (engine::ScopedConnection* c :
       {&mergeConnection_, &removedConnection_, &interactionConnection_, &stopConnection_, &scoreConnection_})
    c->Disconnect();
  bindedResource.Reset();
}

void ResourcesWorldUi::Fade(const engine::Handle<engine::ui::CanvasGroup>& group, float alpha) {
  engine::ui::CanvasGroup* g = group.Get();
  if (!g) return;
  engine::ui::DoFade(*g, alpha, feedbackTime);
  (g == detailedInfo.Get() ? infoAlpha_ : barAlpha_) = alpha;
  fadeEnd_ = engine::Host::Current().GetClock().Time() + feedbackTime;
  WakeUpdates();
}

void ResourcesWorldUi::ScaleTo(float scale) { engine::DoScale(GetTransform(), scale, feedbackTime); }

}  // namespace game
