#include "game/resources/base_resource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/host.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/economy/coin_ui.h"
#include "game/economy/coins_animator.h"
#include "game/economy/particles_controller.h"
#include "game/progression/level_controller.h"
#include "game/progression/xp_orb.h"
#include "game/resources/dish_receiver.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/target_sctipt.h"
#include "game/services/taptic.h"

namespace game {

namespace {

constexpr glm::vec4 kNoEmission{0, 0, 0, 1};
constexpr float kSaleDivisor = 2.25f;

}  // namespace

BaseResource::BaseResource() = default;
BaseResource::~BaseResource() = default;

engine::StaticEvent<BaseResource*>& BaseResource::OnAnyResourceMerged() {
  static engine::StaticEvent<BaseResource*> event;
  return event;
}

engine::StaticEvent<>& BaseResource::OnAnyRsourceStopInteraction() {
  static engine::StaticEvent<> event;
  return event;
}

engine::StaticEvent<int>& BaseResource::OnAnyResourceImproved() {
  static engine::StaticEvent<int> event;
  return event;
}

int BaseResource::GetXp() const { return static_cast<int>(tier) * (static_cast<int>(tierRestaraunt) + 1); }

float BaseResource::GetResoucesAlredyMergedWithNormalized() const {
  // A template without a threshold never fills; 0 rather than a division by zero.
  if (resourcesNededToFullMerge == 0) return 0;
  return static_cast<float>(resoucesAlredyMergedWith) / static_cast<float>(resourcesNededToFullMerge);
}

void BaseResource::AddResoucesAlredyMergedWith(int amount) {
  resoucesAlredyMergedWith += amount;
  if (resoucesAlredyMergedWith >= resourcesNededToFullMerge && CanImprove()) ImproveResource();
}

// ---- life cycle ----

void BaseResource::OnStart() {
  // A dish already lying (restored, or spawned by a merge) has nothing to trail.
  if (canBeInteracted_) return;
  if (engine::TrailRenderer* t = trail.Get()) t->SetEmitting(true);
}

void BaseResource::OnObjectReuse() {
  PoolObject::OnObjectReuse();
  KeepDishesApart();
  if (ResourceController* controller = ResourceController::Registration()) controller->RemoveResource(*this);
  EnterState(DishState::Arriving);
  resoucesAlredyMergedWith = 0;
  InBox = false;
  board_.Reset();
  warnedOffBoard_ = false;
  lastFinding_ = {};
  waitingOn_ = nullptr;
  ResetLook();
}

void BaseResource::OnDisable() { KillMotionTweens(); }

// Each dish keeps a cell of its own, so dishes never need to push one another;
// and a held or flying dish (kinematic, unstoppable) must not shove the lying
// ones off their cells or off the board. Dishes of a layer pass through each other.
void BaseResource::KeepDishesApart() {
  const int layer = Object().Layer();
  engine::PhysicsWorld& physics = engine::Physics();
  if (physics.LayersCollide(layer, layer)) physics.SetLayerCollision(layer, layer, false);
}

void BaseResource::RemoveFromScene() { LeaveScene(true); }

void BaseResource::Reset() { LeaveScene(false); }

void BaseResource::LeaveScene(bool unregister) {
  if (!IsInScene()) return;  // already on its way back: never returned twice
  LetGoOfScene(unregister);
  Destroy();
}

// Sent back by the pool itself (every copy goes back when a level starts
// loading): it leaves the scene as a removed dish would, while its handles
// still resolve for those it lets go of.
void BaseResource::OnObjectReturn() {
  if (IsInScene()) LetGoOfScene(true);
  EnterState(DishState::Pooled);
}

void BaseResource::LetGoOfScene(bool unregister) {
  if (unregister) {
    if (ResourceController* controller = ResourceController::Registration()) controller->RemoveResource(*this);
  }
  EnterState(DishState::Removed);
  cookNpc.Reset();
  resoucesAlredyMergedWith = 0;
  InBox = false;
  OnResourceRemoved.Raise();
  // A hub's claim on this dish ends with it; a stale handler must not reach the next life.
  OnMergingThisToOther.Clear();
  KillMotionTweens();
  ResetLook();
}

void BaseResource::LoadResourceOnStart() { EnterState(DishState::Lying); }

void BaseResource::SetPhysics(bool on) {
  engine::Rigidbody* body = resourceRigidbody.Get();
  if (!body) return;
  body->SetKinematic(!on);
  body->SetUseGravity(on);
  if (on && body->InWorld()) body->SetVelocity(glm::vec3(0));
}

void BaseResource::ResetLook() {
  GetTransform().SetLocalScale(glm::vec3(1));
  if (engine::SceneObject* v = visuals.Get()) v->GetTransform().SetLocalScale(glm::vec3(1));
  SetEmission(kNoEmission);
}

void BaseResource::SetEmission(const glm::vec4& color) {
  if (engine::MeshRenderer* r = resourceRenderer.Get())
    r->material.colors[engine::material_property::kEmissionColor] = color;
}

void BaseResource::KillMotionTweens() {
  engine::KillTweensOf(GetTransform());
  if (engine::SceneObject* v = visuals.Get()) engine::KillTweensOf(v->GetTransform());
}

// ---- jumping onto the grid ----

void BaseResource::MoveToPositionOnGrid(glm::vec3 position) {
  EnterState(DishState::Jumping);
  if (ResourceController* controller = ResourceController::Registration()) controller->AddResourceOnItsWay(*this);
  engine::Transform& t = GetTransform();
  const float turn = engine::GameRandom().Range(0.0f, maxYRotartion);
  engine::DoRotate(t, glm::vec3(0, turn, 0), timeToReachpositionOnGrid, engine::RotateMode::FastBeyond360);
  const engine::Handle<BaseResource> self(this);  // empty if it went back to the pool meanwhile
  engine::DoJump(t, position, powerForJumpTween, 1, timeToReachpositionOnGrid).OnComplete([self] {
    if (BaseResource* dish = self.Get(); dish && dish->IsJumping()) dish->Land();
  });
  PlayIfSet(scaleFeedback);
}

void BaseResource::Land() {
  EnterState(DishState::Lying);
  engine::Transform& transform = GetTransform();
  engine::DoScale(transform, 1.2f, 0.1f).OnComplete([&transform] { engine::DoScale(transform, 1.0f, 0.1f); });
  if (ResourceController* controller = ResourceController::Instance()) {
    controller->AddResourceOnConcreteStageGrid(*this, tierRestaraunt, false);
  }
  // Sent to a point rather than a cell of its own: it takes the nearest free one.
  if (cell_ < 0 && IsInScene()) SettleOnCell();
}

// ---- following a target ----

void BaseResource::OnUpdate() {
  if (IsPulled() && !HubStillWaiting()) {
    DropAsLyingDish();
    return;
  }
  if (targetToMoveTo) {
    Follow();
  } else if (IsLying() && KeepOnBoard() && IsLying()) {
    if (StageGrid* board = Board()) SleepAtRest(*board);
  }
}

void BaseResource::Follow() {
  engine::SceneObject* target = targetToMoveTo.Get();
  if (!target) return;
  engine::Transform& t = GetTransform();
  const glm::vec3 goal = target->GetTransform().Position();
  const float step = std::clamp(engine::Host::Current().GetClock().DeltaTime() * speed, 0.0f, 1.0f);
  const glm::vec3 position = t.Position() + (goal - t.Position()) * step;
  t.SetPosition(position);
  if (isMerging) return;
  const glm::vec3 d = goal - position;
  if (glm::dot(d, d) >= mergeDistance) return;
  if (!isFlyToCook) {
    Absorb();
  } else {
    HandOver();
  }
}

// ---- holding and letting go ----

void BaseResource::Interact() {
  if (!CanBePicked()) return;
  if (state_ == DishState::Held) {
    SetPhysics(false);  // every frame of the hold: nothing may have turned it on
    return;
  }
  EnterState(DishState::Held);
  OnAnyResourceMerged().Raise(this);
  if (engine::SceneObject* v = visuals.Get()) engine::DoScale(v->GetTransform(), 1.2f, 0.2f);
  OnInteraction.Raise();
  StartMergeProcess();
}

void BaseResource::StopInteraction() {
  // Only a dish that can be held can be let go: a press that landed on a dish
  // in the air, or on one flying into a hub or to a cook, never held it.
  if (!CanBePicked()) return;
  const bool wasHeld = state_ == DishState::Held;
  EnterState(DishState::Lying);
  if (engine::SceneObject* v = visuals.Get()) engine::DoScale(v->GetTransform(), 1.0f, 0.2f);
  OnAnyRsourceStopInteraction().Raise();
  OnStopInteraction.Raise();
  if (InBox) Sell();
  // A sold dish stays out of reach until it comes out of the pool again.
  if (!IsInScene()) return;
  if (wasHeld || cell_ < 0) SettleOnCell();
}

void BaseResource::Sell() {
  if (tier != ResourceTier::First) {
    const int value = static_cast<int>(
        std::lround(static_cast<float>(price) * static_cast<float>(resoucesAlredyMergedWith + 1) / kSaleDivisor));
    const glm::vec3 world = GetTransform().Position();
    engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(world) : glm::vec3(0);
    auto credit = [value] {
      if (CoinUi* wallet = CoinUi::Instance()) wallet->AddCoin(value);
    };
    if (CoinsAnimator* animator = CoinsAnimator::Registration()) {
      animator->Animate(screen, credit, value);
    } else {
      credit();  // no flight to show, but the earning is never lost
    }
    if (ParticlesController* effects = ParticlesController::Registration()) {
      effects->InstantiateGoldCoinsExplosion(world, GetTransform().Rotation());
    }
  }
  RemoveFromScene();
}

// ---- handing over to a cook ----

void BaseResource::ImproveBuildingWithThisResource(IDishReceiver& cook) {
  engine::SceneObject* hand = cook.PosForItem();
  if (!hand) {
    engine::Log::Error("DISHES: the receiver has no hand to fly to; the dish stays where it is", Object().Name());
    return;
  }
  // Carried through the air: gravity would pull it away from its flight.
  EnterState(DishState::FlyingToCook);
  targetToMoveTo = hand;
  cookNpc = dynamic_cast<engine::Component*>(&cook);
  engine::Transform& t = GetTransform();
  engine::DoScale(t, 0.3f, 3 * timeToReachpositionOnGrid);
  const float turn = engine::GameRandom().Range(180.0f, 2 * maxYRotartion);
  engine::DoRotate(t, glm::vec3(0, turn, 0), 3 * timeToReachpositionOnGrid, engine::RotateMode::FastBeyond360);
}

void BaseResource::HandOver() {
  const glm::vec3 position = GetTransform().Position();
  const glm::quat rotation = GetTransform().Rotation();
  if (ParticlesController* effects = ParticlesController::Registration()) {
    effects->InstantiateHandOverResourceVfx(position, rotation);
  }
  auto* receiver = dynamic_cast<IDishReceiver*>(cookNpc.Get());
  engine::MeshRenderer* model = resourceRenderer.Get();
  if (receiver && model) receiver->AddItem(model->Object());
  RespawnThisObject();
}

void BaseResource::RespawnThisObject() {
  if (resoucesAlredyMergedWith > 0) {
    const BaseResource* templ = FindDishTemplate(static_cast<int>(tier), type);
    const engine::Transform& t = GetTransform();
    if (BaseResource* rest = templ ? TakeDish(*templ, t.Position(), t.Rotation()) : nullptr) {
      rest->Spawn(resoucesAlredyMergedWith - 1, true);
    }
  }
  RemoveFromScene();
}

// ---- appearing after a merge or a hand-over ----

void BaseResource::Spawn(int x, bool isBack) {
  PlayIfSet(spawnFeedback);
  Taptic::Light();
  const engine::Transform& t = GetTransform();
  ParticlesController* effects = ParticlesController::Registration();
  if (!isBack) {
    const int xp = GetXp();
    if (LevelController* levels = LevelController::Instance()) levels->GainXp(xp);
    engine::SceneObject* orb = effects ? effects->InstantiateXpOrbVfx(t.Position(), glm::quat(1, 0, 0, 0)) : nullptr;
    if (XpOrb* xpOrb = orb ? orb->GetComponent<XpOrb>() : nullptr) xpOrb->SetXpText(std::to_string(xp));
  }
  if (effects) effects->InstantiateResourceSpawnVfx(t.Position(), t.Rotation());
  // It appears where it is and falls: no flight to trail.
  EnterState(DishState::Lying);
  resoucesAlredyMergedWith += x;
  if (resoucesAlredyMergedWith >= resourcesNededToFullMerge && CanImprove()) {
    ImproveResource();
    return;
  }
  if (ResourceController* controller = ResourceController::Instance()) {
    controller->AddResourceOnConcreteStageGrid(*this, tierRestaraunt, isBack);
  }
  // Made where its hub was, or at a cook's hand: it comes to rest on a cell of its own.
  SettleOnCell();
}

}  // namespace game
