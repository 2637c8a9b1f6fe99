/*
 * Builds the smallest restaurant in which a client can come in, sit down, order and be served. A
 * test usually calls SendClient, waits with UntilSeated, presses the button with TapOrder and lays
 * the wanted dish with LayOrdered. The helpers share the restaurant, path and cook made in SetUp,
 * so they work only after it has run.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/crates/crates_template_holder.h"
#include "game/resources/dish_fixture.h"
#include "game/restaurants/button_order.h"
#include "game/restaurants/client_npc_ai.h"
#include "game/restaurants/cook_npc_ai.h"
#include "game/restaurants/radial_filling.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/restaurants/waypoint_system.h"

// A restaurant built in code round the dish controllers: two seats, one path
// of two points from the street, a cook at home behind the counter, and a
// catalogue whose clients always order a second-tier burger. Characters have
// no navigation agent here, so they step from point to point at once and the
// tests time the order loop itself.
class ClientTest : public DishTest {
 protected:
  // Given to sent clients and to the template alike, so tests can work out waiting times and
  // rewards from these two values.
  static constexpr float kPatience = 10;
  static constexpr int kXp = 7;

  // The order matters: the catalogue stores the ordered dish, the path and the cook are tied to
  // the restaurant, and the frame at the end starts them all.
  void SetUp() override {
    DishTest::SetUp();
    ordered = Template(game::ResourceTier::Second);
    MakeCatalogue();
    MakeRestaurant();
    MakeCook();
    Frames(1);
  }

  engine::SceneObject* Point(const std::string& name, glm::vec3 at) {
    engine::SceneObject* o = host->CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o;
  }

  // Filled from the inside out, because push_back stores a copy: a change made to step or burgers
  // after it was pushed would not reach the holder. With a single step at 100 percent the order
  // leaves nothing to chance.
  void MakeCatalogue() {
    auto* holder = Controller<game::CratesTemplateHolder>("Crates");
    game::Restaraunt fastFood;
    fastFood.TierRestaraunt = game::StageTier::FastFoodRestaurant;
    game::Food burgers;
    burgers.TypeResource = game::ResourceType::Burger;
    game::FoodWithPercent step;
    step.ResourceBase = ordered;
    step.Percent = 100;
    burgers.ResourceFoodStep.push_back(step);
    fastFood.FoodList.push_back(burgers);
    holder->restaraunt.push_back(fastFood);
  }

  void MakeRestaurant() {
    restaurant = Controller<game::RestarauntData>("Restaurant");
    restaurant->tierRestaraunt = game::StageTier::FastFoodRestaurant;
    for (int s = 0; s < 2; ++s) {
      game::PositionsForNPC seat;
      // The seats lie at Z = -4 and Z = 4, each with its serving point two units further along
      // negative X.
      seat.NpcPoint = Point("Seat" + std::to_string(s), {-2, 0, -4.0f + 8 * s});
      seat.CookPosition = Point("Serve" + std::to_string(s), {-4, 0, -4.0f + 8 * s});
      seat.states->isBuy = seat.states->isOpenPos = true;
      seat.isOpenToNPC = true;
      restaurant->positionsForNPCs.push_back(seat);
    }
    path = Controller<game::WaypointSystem>("Path");
    path->pointList = {Point("Street", {12, 0, 0}), Point("Door", {4, 0, 0})};
    // Tied in both directions: the path knows its restaurant and the restaurant lists the path.
    path->restarauntData = restaurant;
    restaurant->waypointSystems = {path};
  }

  void MakeCook() {
    engine::SceneObject* object = Point("Cook", {-8, 0, 0});
    cook = object->AddComponent<game::CookNpcAI>();
    cook->restarauntMain = restaurant;
    // The home point lies exactly where the cook is created, so the cook starts out at home.
    cook->startPos.CookPosition = Point("Kitchen", {-8, 0, 0});
    engine::SceneObject* hand = Point("Carry", {-8, 1.2f, 0.4f});
    // The carrying point becomes a child of the cook, so that it moves along with the cook.
    hand->GetTransform().SetParent(&object->GetTransform(), true);
    cook->posForItem = hand;
    cook->distanceMin = 0.5f;
    restaurant->cook = object;
  }

  // A client as a template would make it, with its bubble, started on the path.
  game::ClientNpcAI* SendClient(float patience = kPatience, bool withAgent = false) {
    // The client starts on the first point of the path, the street end at X = 12.
    engine::SceneObject* object = Point("Client", path->pointList[0]->GetTransform().Position());
    // The batch lives until the function returns, so the fields, the bubble and Init are all dealt
    // with while it is still open.
    engine::Host::LifecycleBatch batch(*host);
    auto* client = object->AddComponent<game::ClientNpcAI>();
    if (withAgent) client->agent = object->AddComponent<engine::NavMeshAgent>();
    client->timeToGoBack = patience;
    client->xpFromOrder = kXp;
    client->objectOrder = MakeBubble(*object);
    batch.Add(object);
    client->Init(*restaurant, *path);
    return client;
  }

  // A template as the restaurant copies it: it stands aside and does nothing itself.
  engine::SceneObject* MakeClientTemplate() {
    // Carries the same values as a sent client, but Init is not called on it, so it has neither
    // restaurant nor path.
    engine::SceneObject* object = Point("ClientTemplate", {0, -50, 0});
    engine::Host::LifecycleBatch batch(*host);
    auto* client = object->AddComponent<game::ClientNpcAI>();
    client->timeToGoBack = kPatience;
    client->xpFromOrder = kXp;
    client->objectOrder = MakeBubble(*object);
    batch.Add(object);
    return object;
  }

  // Builds the order bubble under the client and returns its parts, which the caller must store in
  // objectOrder. Places are relative to the parent, so the button sits at 2.5 - 0.8 = 1.7 above
  // the client's origin.
  game::ClientNpcAI::OrderObjects MakeBubble(engine::SceneObject& client) {
    game::ClientNpcAI::OrderObjects parts;
    auto child = [&](engine::SceneObject& parent, const char* name, glm::vec3 at) {
      engine::SceneObject* o = host->CreateObject(name);
      o->GetTransform().SetParent(&parent.GetTransform(), false);
      o->GetTransform().SetLocalPosition(at);
      return o;
    };
    engine::SceneObject* bubble = child(client, "Bubble", {0, 2.5f, 0});
    // Switched off before its parts are added, so the bubble starts hidden and has to be opened by
    // the client's own code.
    bubble->SetActive(false);
    parts.ObjectOrder = bubble;
    engine::SceneObject* ring = child(*bubble, "Ring", {0, 0, 0});
    auto* filling = ring->AddComponent<game::RadialFilling>();
    filling->background = ring->AddComponent<engine::SpriteRenderer>();
    parts.Background = filling;
    parts.SpriteOder = child(*bubble, "Dish", {0, 0, 0})->AddComponent<engine::SpriteRenderer>();
    engine::SceneObject* button = child(*bubble, "Button", {0, -0.8f, 0});
    button->AddComponent<engine::SpriteRenderer>()->sprite = "tap";
    // As a trigger the button can be found by touch without pushing dishes or characters aside.
    button->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    parts.ButtonOrder = button->AddComponent<game::ButtonOrder>();
    parts.ClickObject = child(*bubble, "Click", {0, -0.8f, 0});
    parts.Auto = "auto";
    parts.NonAuto = "tap";
    return parts;
  }

  // Frames until the client sits (stepping characters need a few).
  void UntilSeated(game::ClientNpcAI& client) {
    // Gives up after 64 frames, about a second. A failed ASSERT leaves only this helper, so the
    // calling test still carries on afterwards.
    for (int i = 0; i < 64 && !client.IsSeated(); ++i) Frames(1);
    ASSERT_TRUE(client.IsSeated());
  }
  // The finger's press on the order button, as the player controls give it.
  void TapOrder(game::ClientNpcAI& client) {
    // A button that cannot be used at the moment is not pressed, but the release is sent either
    // way, as when a finger lifts off.
    game::ButtonOrder* button = client.objectOrder.ButtonOrder.Get();
    if (button->CanBeInteracted()) button->Interact();
    button->StopInteraction();
  }
  // Lays a dish of the tier that every client here orders, so it can serve any of them.
  game::BaseResource* LayOrdered(glm::vec3 at = {2, 0.5f, 0}) { return Lay(at, game::ResourceTier::Second); }
  std::vector<game::ClientNpcAI*> AllClients() const { return host->FindObjectsOfType<game::ClientNpcAI>(); }

  // Plain pointers to objects that belong to the host, valid only as long as the host keeps them.
  game::BaseResource* ordered = nullptr;
  game::RestarauntData* restaurant = nullptr;
  game::WaypointSystem* path = nullptr;
  game::CookNpcAI* cook = nullptr;
};
