// Plays the first minute as a new player does, on many seeds: buy the three
// crates, keep a finger on each for about a second, merge, sell. A watcher
// looks at every frame: no dish lies off its stage's board or falls out of
// the world, and no stage ever holds more dishes than its room.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/resources/stage_grid.h"
#include "game/scenario/scenario_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::StageTier;

constexpr float kEdgeTolerance = 0.1f;
constexpr float kBelowFloor = 1.0f;

const game::GridClass* BoardOf(StageTier stage) {
  game::PlayerPosition* position = game::PlayerPosition::Registration();
  if (!position) return nullptr;
  const engine::Handle<game::StageGrid>* grids[] = {&position->woodMergeGrid, &position->foodMergeGrid,
                                                    &position->metalMergeGrid};
  const int index = static_cast<int>(stage);
  if (index < 0 || index > 2 || !grids[index]->Get()) return nullptr;
  return &(*grids[index])->GetGrid();
}

bool OnBoard(const game::GridClass& board, glm::vec3 p) {
  const float half = board.sizeOfAGrid * static_cast<float>(board.width) / 2;
  const glm::vec3 o = board.GetGridOrigin();
  const float far = o.z + board.sizeOfAGrid * static_cast<float>(board.length);
  return p.x >= o.x - half - kEdgeTolerance && p.x <= o.x + half + kEdgeTolerance && p.z >= o.z - kEdgeTolerance &&
         p.z <= far + kEdgeTolerance;
}

bool AtRest(const BaseResource& dish) {
  const engine::Rigidbody* body = dish.resourceRigidbody.Get();
  return body && !body->IsKinematic() && glm::length(body->Velocity()) < 0.05f;
}

std::string Describe(const BaseResource& dish) {
  const glm::vec3 p = dish.GetTransform().Position();
  std::ostringstream out;
  out << dish.GetName() << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// Every frame, after the frame's movement: the first fault it saw, and the
// most dishes any stage held at once.
class BoardWatch : public engine::Component {
 public:
  std::string firstFault;
  int mostOnAStage = 0;
  // The farthest a dish at rest was found from the centre of its own cell.
  float farthestFromItsCell = 0;
  double now = 0;

 protected:
  void OnLateUpdate() override {
    now += engine::Host::Current().GetClock().DeltaTime();
    game::ResourceController* controller = game::ResourceController::Registration();
    if (!controller) return;
    CountDishes(*controller);
    for (StageTier stage : {StageTier::FastFoodRestaurant, StageTier::AsianRestaurant, StageTier::ItalianRestaurant}) {
      const game::GridClass* board = BoardOf(stage);
      if (!board) continue;
      for (const auto& h : *controller->StageList(stage)) {
        if (const BaseResource* dish = h.Get()) CheckLying(*dish, *board);
      }
    }
  }

 private:
  void Fault(const std::string& what) {
    if (!firstFault.empty()) return;
    std::ostringstream out;
    out << "at " << now << " s: " << what;
    firstFault = out.str();
  }
  // Jumping, lying, held and pulled dishes all take a place of the room.
  void CountDishes(const game::ResourceController& controller) {
    std::map<StageTier, int> onStage;
    for (BaseResource* dish : engine::Host::Current().FindObjectsOfType<BaseResource>()) {
      if (dish->IsInScene() && !dish->IsFlyToCook()) ++onStage[dish->TierRestaraunt()];
    }
    for (const auto& [stage, count] : onStage) {
      mostOnAStage = std::max(mostOnAStage, count);
      if (count > controller.maxResourcesOnScene + 1)
        Fault("stage " + std::to_string(static_cast<int>(stage)) + " holds " + std::to_string(count) + " dishes");
    }
  }
  void CheckLying(const BaseResource& dish, const game::GridClass& board) {
    if (dish.GetIteract() || dish.isMerging || dish.IsFlyToCook()) return;
    const glm::vec3 p = dish.GetTransform().Position();
    if (p.y < board.GetGridOrigin().y - kBelowFloor) Fault(Describe(dish) + " fell below the floor");
    if (AtRest(dish) && !OnBoard(board, p)) Fault(Describe(dish) + " lies off its board");
    if (AtRest(dish) && dish.Cell() >= 0) {
      const glm::vec3 c = board.CellPositionForResource(dish.Cell());
      farthestFromItsCell = std::max(farthestFromItsCell, std::hypot(c.x - p.x, c.z - p.z));
    }
  }
};

class BoardKeeping : public ScenarioTest {
 protected:
  void Play(uint64_t seed) {
    Boot("", seed);
    watch = host->CreateObject("BoardWatch")->AddComponent<BoardWatch>();
    for (int b = 0; b < 3; ++b) {
      Tap(ButtonPoint(b));
      Seconds(0.4);
    }
    coinsAfterBuying = Coins();
    HoldEveryCrate(1.2);
    Seconds(1);
    for (int round = 0; round < 3; ++round) {
      MergeAGroup();
      SellOne();
    }
    HoldEveryCrate(1.2);
    MergeAGroup();
    SellOne();
    Seconds(2);
  }

  void HoldEveryCrate(double seconds) {
    std::vector<engine::Handle<game::BaseCrate>> crates;
    for (game::BaseCrate* crate : Crates()) crates.emplace_back(crate);
    for (const auto& crate : crates) {
      if (!crate) continue;
      const glm::vec2 at = CratePoint(*crate);
      Down(at);
      Keep(at, seconds);
      Up(at);
      Seconds(0.5);
    }
  }

  // Holds a dish of the largest group of equal dishes until they have flown in.
  void MergeAGroup() {
    BaseResource* hub = nullptr;
    int largest = 1;
    for (const auto& h : Stage()) {
      BaseResource* d = h.Get();
      if (!d || d->GetResourceTier() == ResourceTier::Fifth) continue;
      int equal = 0;
      for (const auto& o : Stage()) equal += o && Is(o.Get(), d->GetResourceTier(), d->GetResourceType()) ? 1 : 0;
      if (equal > largest) {
        largest = equal;
        hub = d;
      }
    }
    if (!hub) return;
    const glm::vec2 at = ScreenPointOf(hub->GetTransform().Position() + glm::vec3(0, 0.3f, 0));
    Down(at);
    Keep(at, 1.5);
    Up(at);
    Seconds(1);
  }

  // Drags the best dish on the board (a dish of the last row first) onto the sell box.
  void SellOne() {
    BaseResource* dish = nullptr;
    for (const auto& h : Stage()) {
      BaseResource* d = h.Get();
      if (d && (!dish || d->GetResourceTier() > dish->GetResourceTier() ||
                (d->GetResourceTier() == dish->GetResourceTier() &&
                 d->GetTransform().Position().z > dish->GetTransform().Position().z)))
        dish = d;
    }
    if (!dish) return;
    const glm::vec2 box = CarryOverSellBox(ScreenPointOf(dish->GetTransform().Position() + glm::vec3(0, 0.3f, 0)));
    Up(box);
    Seconds(1);
  }

  // After play, once everything has settled: each dish lies on a cell of its own.
  void ExpectApart(uint64_t seed) {
    std::vector<const BaseResource*> lying;
    for (const auto& h : Stage())
      if (h) lying.push_back(h.Get());
    for (size_t i = 0; i < lying.size(); ++i) {
      for (size_t j = i + 1; j < lying.size(); ++j) {
        const glm::vec3 d = lying[i]->GetTransform().Position() - lying[j]->GetTransform().Position();
        EXPECT_GT(std::hypot(d.x, d.z), 0.8f * FirstGrid().sizeOfACell)
            << "seed " << seed << ": " << Describe(*lying[i]) << " and " << Describe(*lying[j]) << " overlap";
      }
    }
  }

  BoardWatch* watch = nullptr;
  int coinsAfterBuying = 0;
};

TEST_F(BoardKeeping, FifteenSeedsOfCratesMergesAndSalesKeepEveryDishOnItsBoardAndWithinTheRoom) {
  for (uint64_t seed = 1; seed <= 15; ++seed) {
    Play(seed);
    EXPECT_EQ(watch->firstFault, "") << "seed " << seed;
    EXPECT_GT(watch->mostOnAStage, 10) << "seed " << seed << ": the play should crowd the board";
    ExpectApart(seed);
    EXPECT_LT(watch->farthestFromItsCell, 0.2f * FirstGrid().sizeOfACell)
        << "seed " << seed << ": a lying dish was pushed off its cell";
    EXPECT_GT(Coins(), coinsAfterBuying) << "seed " << seed << ": nothing was sold";
  }
}

}  // namespace
