// The dish's states and the one transition between them. What each state
// wants of the dish is a row of one table, so a new field is set in one place.
#include "engine/render/trail_renderer.h"
#include "game/resources/base_resource.h"

namespace game {

namespace {

enum class Trail { Keep, On, Off };
enum class Pick { Keep, Yes, No };

struct StateRule {
  bool physics;  // dynamic with gravity, else kinematic without
  Pick interactable;
  Trail trail;
  bool holdsCell;    // may keep its cell of the board
  bool keepsTarget;  // follows the target its caller gives it
  bool merging;      // isMerging
  bool holding;      // isIteract
  bool toCook;       // isFlyToCook
};

// Rows in DishState order.
constexpr StateRule kRules[] = {
    /* Pooled       */ {false, Pick::No, Trail::Keep, false, false, false, false, false},
    /* Arriving     */ {false, Pick::No, Trail::On, false, false, false, false, false},
    /* Jumping      */ {false, Pick::No, Trail::Keep, true, false, false, false, false},
    /* Lying        */ {true, Pick::Yes, Trail::Off, true, false, false, false, false},
    /* Held         */ {false, Pick::Yes, Trail::Keep, false, true, true, true, false},
    /* Pulled       */ {false, Pick::No, Trail::Keep, false, true, false, false, false},
    /* FlyingToCook */ {false, Pick::Keep, Trail::Keep, false, true, false, false, true},
    /* Removed      */ {false, Pick::No, Trail::Keep, false, false, false, false, false},
};
static_assert(sizeof kRules / sizeof kRules[0] == static_cast<size_t>(DishState::Removed) + 1);

}  // namespace

void BaseResource::EnterState(DishState next) {
  const StateRule& rule = kRules[static_cast<size_t>(next)];
  state_ = next;
  WakeUpdates();  // what its update does depends on the state
  SetPhysics(rule.physics);
  if (rule.interactable != Pick::Keep) SetCanBeInteracted(rule.interactable == Pick::Yes);
  if (engine::TrailRenderer* t = trail.Get(); t && rule.trail != Trail::Keep) {
    if (rule.trail == Trail::On) t->Clear();
    t->SetEmitting(rule.trail == Trail::On);
  }
  if (!rule.holdsCell) {
    hop_.Kill();
    LeaveCell();
  }
  if (!rule.keepsTarget) targetToMoveTo.Reset();
  if (next != DishState::Pulled) pulledBy_.Reset();
  isMerging = rule.merging;
  isIteract = rule.holding;
  isFlyToCook = rule.toCook;
}

}  // namespace game
