// Simulation cost of one frame with all three restaurants open and full: every
// seat bought, so clients are always walking in, sitting with their orders or
// leaving, and the cooks carrying dishes. Like a player who keeps up, the
// benchmark hands every servable order over (the cook then walks it across)
// and puts each waiting client's dish on its stage's grid; that scaffolding
// runs between the timed frames, the frames themselves are what is measured.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/frame_samples.h"
#include "bench/support/game_boot.h"
#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "game/core/pool_manager.h"
#include "game/player/player_position.h"
#include "game/resources/base_resource.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/restaurants/client_npc_ai.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/restaraunt_data.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Every restaurant open with all four seats bought and free to clients.
std::string FullRestaurantsDocument() {
  const std::string seats = R"([{"isBuy":true,"isOpenPos":true},{"isBuy":true,"isOpenPos":true},)"
                            R"({"isBuy":true,"isOpenPos":true},{"isBuy":true,"isOpenPos":true}])";
  std::string records;
  for (int tier = 0; tier < 3; ++tier) {
    if (tier > 0) records += ",";
    records += R"({"Tier":)" + std::to_string(tier) + R"(,"IsOpen":true,"isAutoBuy":false,"States":)" + seats + "}";
  }
  return R"({"Game":{"Coins":{"Value":1000000}},"ruleThemAllData":{"playerLevel":{"Value":20}},)"
         R"("SaveRestarauntData":{"saveData":[)" +
         records + "]}}";
}

struct Counts {
  int walking = 0, seated = 0, leaving = 0, handedOver = 0, dishesPut = 0;
};

// A client waiting for a dish nobody has: the dish appears on its stage's grid.
void PutOrderedDish(const game::ClientNpcAI& client, Counts& counts) {
  const game::BaseResource* wanted = client.ordersNPC.Resource();
  const game::RestarauntData* restaurant = client.restarauntThis.Get();
  game::ResourceController* controller = game::ResourceController::Registration();
  game::PlayerPosition* position = game::PlayerPosition::Instance();
  if (!wanted || !restaurant || !controller || !position) return;
  const game::StageTier stage = restaurant->TierRestaraunt();
  if (controller->CheckResourceOnStage(*wanted, stage)) return;
  game::StageGrid* grid = position->GridOfStage(stage);
  const game::BaseResource* templ =
      game::ResourceTemplatesHolderController::Instance()->GetConcreteResoure(wanted->tier, wanted->type);
  if (!grid || !templ) return;
  const glm::vec3 at = grid->GetRandomPositionOnGrid();
  game::BaseResource* dish =
      game::PoolManager::Instance()->ReuseObject(*templ, at + glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
  dish->MoveToPositionOnGrid(at);
  ++counts.dishesPut;
}

// What a quick player does between frames: serve what can be served, and
// bring the dishes that are asked for. Seated clients are found through their
// seats, so the scaffolding stays cheap next to the frame.
void KeepUp(Counts& counts) {
  const game::PlayerRestarauntData* list = game::PlayerRestarauntData::Registration();
  for (int r = 0; list && r < static_cast<int>(list->restarauntDatas.size()); ++r) {
    game::RestarauntData* restaurant = list->RestarauntAt(r);
    if (!restaurant) continue;
    for (const game::PositionsForNPC& seat : restaurant->positionsForNPCs) {
      engine::SceneObject* object = seat.CheckClient();
      game::ClientNpcAI* client = object ? object->GetComponent<game::ClientNpcAI>() : nullptr;
      if (!client || client->IsLeaving() || !client->IsSeated()) continue;
      if (client->IsHaveOrderTrue()) {
        client->OrderButton_ClickAction();
        if (client->IsOrderCook()) ++counts.handedOver;
      } else if (!client->IsOrderCook()) {
        PutOrderedDish(*client, counts);
      }
    }
  }
}

void Tally(engine::Host& host, Counts& counts) {
  for (const game::ClientNpcAI* client : host.FindObjectsOfType<game::ClientNpcAI>()) {
    if (client->IsLeaving())
      ++counts.leaving;
    else if (client->IsSeated())
      ++counts.seated;
    else
      ++counts.walking;
  }
}

void BM_FullRestaurantsSimulationFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  bench::BootedGame game({540, 960}, 1, FullRestaurantsDocument());
  game.StepPastLevelLoad();
  engine::Host& host = game.Host();
  Counts warmUp;
  // Long enough for clients to have filled every seat and for the first ones
  // to be served and on their way out, so all phases are in the sample.
  for (int i = 0; i < 60 * 40; ++i) {
    KeepUp(warmUp);
    host.Step(kFrame);
  }
  Counts counts, phases;
  bench::FrameSamples samples;
  for (auto _ : state) {
    state.PauseTiming();
    KeepUp(counts);
    if (samples.Count() % 60 == 0) Tally(host, phases);
    state.ResumeTiming();
    samples.Time([&] { host.Step(kFrame); });
  }
  const double tallies = std::max<double>(1, static_cast<double>(samples.Count() / 60 + 1));
  state.counters["frame_us"] = samples.MedianMicroseconds();
  state.counters["mean_frame_us"] = samples.MeanMicroseconds();
  state.counters["share_of_60fps_frame"] = samples.MedianMicroseconds() / bench::kFrameBudgetMicroseconds;
  state.counters["clients_walking_in"] = phases.walking / tallies;
  state.counters["clients_seated"] = phases.seated / tallies;
  state.counters["clients_leaving"] = phases.leaving / tallies;
  state.counters["orders_handed_over"] = counts.handedOver + warmUp.handedOver;
  state.counters["objects"] = static_cast<double>(host.Objects().size());
}
BENCHMARK(BM_FullRestaurantsSimulationFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
