// The board as a player's phone shows it: on every screen shape from 3:4 to
// 20:9 the whole board of each stage projects inside the screen, and at
// 1080 x 1920 its touch targets and labels are large enough for a finger and
// an eye, measured from their projected sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/crates/base_crate.h"
#include "game/crates/crate_button.h"
#include "game/crates/crate_platform.h"
#include "game/crates/crate_platform_slot.h"
#include "game/resources/stage_grid.h"
#include "game/scenario/scenario_fixture.h"
#include "game/ui/buttons_switch_ui.h"
#include "game/ui/menu_ui.h"
#include "game/ui/out_of_space_ui.h"

namespace {

constexpr float kTouchPixels = 110;  // about 7 mm on a 5.5-inch 1080 x 1920 phone
constexpr float kLabelPixels = 30;   // the em height of a world label's text at 1080 px wide

struct Box {
  glm::vec3 min, max;
  std::array<glm::vec3, 8> Corners() const {
    std::array<glm::vec3, 8> c;
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    return c;
  }
};

// A screen rectangle in pixels (origin bottom left).
struct ScreenRect {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) { min = glm::min(min, p), max = glm::max(max, p); }
  glm::vec2 Size() const { return max - min; }
  float Smaller() const { return std::min(Size().x, Size().y); }
};

class BoardLayout : public ScenarioTest {
 protected:
  void Show(glm::vec2 screen) {
    host->GetInput().SetScreenSize(screen);
    Frames(2);  // the camera fits its view to the new shape
  }
  std::vector<game::CratePlatform*> Platforms() const {
    auto platforms = host->FindObjectsOfType<game::CratePlatform>();
    std::sort(platforms.begin(), platforms.end(),
              [](auto* a, auto* b) { return a->GetTransform().Position().z < b->GetTransform().Position().z; });
    return platforms;
  }
  // Puts the view where the player position takes it for this platform.
  void LookAt(game::CratePlatform& platform) {
    const engine::Transform& point = platform.CameraTransform()->GetTransform();
    engine::Transform& eye = engine::Camera::Main()->GetTransform();
    engine::KillTweensOf(eye);
    eye.SetPosition(point.Position());
    eye.SetRotation(point.Rotation());
  }
  static Box ColliderBox(const engine::BoxCollider& c) {
    const engine::Transform& t = c.GetTransform();
    const glm::vec3 half = 0.5f * c.Size() * t.LossyScale();
    const glm::vec3 centre = c.WorldCenter();
    return {centre - half, centre + half};  // the board's pieces stand unrotated
  }
  // What a player sees of an object: the boxes round its meshes.
  static Box VisibleBox(const engine::SceneObject& o) {
    Box b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const engine::MeshRenderer* m : o.GetComponentsInChildren<engine::MeshRenderer>()) {
      const glm::vec3 half = 0.5f * m->mesh.size * m->GetTransform().LossyScale();
      b.min = glm::min(b.min, m->GetTransform().Position() - half);
      b.max = glm::max(b.max, m->GetTransform().Position() + half);
    }
    return b;
  }
  ScreenRect Project(const Box& b) const {
    ScreenRect r;
    for (const glm::vec3& c : b.Corners()) r.Add(ScreenPointOf(c));
    return r;
  }
  ScreenRect Project(engine::ui::RectTransform& rect) const {
    ScreenRect r;
    for (const glm::vec3& c : rect.WorldCorners()) r.Add(ScreenPointOf(c));
    return r;
  }
  // Everything of a stage's board a player must see: buy buttons with their
  // cards, the slots with a crate's height, the grid with a dish's height,
  // the sell box.
  std::vector<std::pair<std::string, Box>> BoardPieces(game::CratePlatform& platform) const {
    std::vector<std::pair<std::string, Box>> pieces;
    for (auto& b : platform.buttons)
      pieces.push_back({"buy button", ColliderBox(*b.Button->GetComponent<engine::BoxCollider>())});
    for (auto& slot : platform.slots) {
      const glm::vec3 at = slot->GetTransform().Position();
      pieces.push_back({"crate slot", {at + glm::vec3(-0.55f, -0.2f, -0.55f), at + glm::vec3(0.55f, 1.5f, 0.55f)}});
    }
    const game::StageGrid* grid = GridOf(platform);
    const glm::vec3 o = const_cast<game::StageGrid*>(grid)->GetGridOrigin();
    const float s = grid->sizeOfACell;
    pieces.push_back({"merge grid",
                      {o + glm::vec3(-0.5f * s * grid->width, -0.15f, 0),
                       o + glm::vec3(0.5f * s * grid->width, 1.2f, s * grid->length)}});
    pieces.push_back({"sell box", VisibleBox(SellBoxOf(platform)->Object())});
    return pieces;
  }
  game::StageGrid* GridOf(const game::CratePlatform& platform) const {
    for (game::StageGrid* g : host->FindObjectsOfType<game::StageGrid>())
      if (std::abs(g->GetTransform().Position().z - platform.GetTransform().Position().z) < 10) return g;
    return nullptr;
  }
  game::BoxDrop* SellBoxOf(const game::CratePlatform& platform) const {
    for (game::BoxDrop* b : host->FindObjectsOfType<game::BoxDrop>())
      if (std::abs(b->GetTransform().Position().z - platform.GetTransform().Position().z) < 10) return b;
    return nullptr;
  }
  // The projected em height of a world label's text.
  float TextPixels(engine::ui::Text& text) const {
    auto* rect = text.Object().GetComponent<engine::ui::RectTransform>();
    const auto c = rect->WorldCorners();
    const float height = glm::length(ScreenPointOf(c[1]) - ScreenPointOf(c[0]));
    return height * static_cast<float>(text.fontSize) / rect->rect().height;
  }
};

TEST_F(BoardLayout, EveryScreenShapeShowsTheWholeBoardOfEveryStage) {
  Boot();
  const auto platforms = Platforms();
  ASSERT_EQ(platforms.size(), 3u);
  for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2340), glm::vec2(1170, 2532), glm::vec2(1536, 2048),
                           glm::vec2(1080, 2400)}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    Show(screen);
    for (game::CratePlatform* platform : platforms) {
      LookAt(*platform);
      for (const auto& [name, box] : BoardPieces(*platform)) {
        const ScreenRect r = Project(box);
        EXPECT_GE(r.min.x, 0) << name << " cut off at the left, stage " << static_cast<int>(platform->TierThis());
        EXPECT_LE(r.max.x, screen.x) << name << " cut off at the right";
        EXPECT_GE(r.min.y, 0) << name << " cut off at the bottom";
        EXPECT_LE(r.max.y, screen.y) << name << " cut off at the top";
      }
    }
  }
}

// The switch arrows and the messages stand above the board and apart from
// each other, on every shape.
TEST_F(BoardLayout, TheSideArrowsAndMessagesStayOnScreenAndOffTheBoard) {
  Boot();
  game::ButtonsSwitchUI* arrows = game::MenuUI::Instance()->GetSwitchUI();
  ASSERT_NE(arrows, nullptr);
  const auto screenRect = [](engine::Component& c) {
    ScreenRect r;
    for (const glm::vec3& corner : c.Object().GetComponent<engine::ui::RectTransform>()->WorldCorners()) r.Add(corner);
    return r;
  };
  const auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2340), glm::vec2(1170, 2532), glm::vec2(1536, 2048),
                           glm::vec2(1080, 2400)}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    Show(screen);
    LookAt(*Platforms()[0]);
    ScreenRect board;
    for (const auto& piece : BoardPieces(*Platforms()[0])) {
      const ScreenRect r = Project(piece.second);
      board.Add(r.min), board.Add(r.max);
    }
    for (engine::ui::Button* arrow : {arrows->buttonLeft.Get(), arrows->buttonRight.Get()}) {
      ASSERT_NE(arrow, nullptr);
      ScreenRect r;
      for (const glm::vec3& c : arrow->Object().GetComponent<engine::ui::RectTransform>()->WorldCorners()) r.Add(c);
      EXPECT_GE(r.min.x, 0);
      EXPECT_LE(r.max.x, screen.x);
      EXPECT_GT(r.min.y, board.max.y) << "an arrow covers the board";
      EXPECT_GE(r.Smaller(), kTouchPixels * screen.x / 1080) << "an arrow too small to touch";
      for (game::OutOfSpaceUI* message :
           {game::MenuUI::Instance()->GetOutOfSpaceUI(), game::MenuUI::Instance()->GetNoMoneyUI()}) {
        ASSERT_NE(message, nullptr);
        const ScreenRect m = screenRect(*message);
        EXPECT_FALSE(overlap(m, r)) << "a message covers an arrow";
        EXPECT_GT(m.min.y, board.max.y) << "a message covers the board";
        EXPECT_GE(m.min.x, 0);
        EXPECT_LE(m.max.x, screen.x);
      }
    }
  }
}

TEST_F(BoardLayout, TouchTargetsAndLabelsAreLargeEnoughAtPhoneSize) {
  Boot();
  Show({1080, 1920});
  game::CratePlatform& platform = *Platforms()[0];
  // A crate in the first slot, a dish in the grid's far row (the smallest on screen).
  Tap(ScreenPointOf(platform.buttons[0].Button->GetTransform().Position() + glm::vec3(0, 0.3f, 0)));
  Seconds(1);
  game::BaseCrate* crate = platform.slots[0]->GetCrateOnSlot();
  ASSERT_NE(crate, nullptr) << "the tap on the first buy pad bought nothing";
  game::StageGrid* grid = GridOf(platform);
  const glm::vec3 farCell = grid->GetGrid().GetCellsArrayList().front().GetPositionForResource();
  game::BaseResource* dish = Drop(game::ResourceType::Burger, farCell);
  Seconds(2);

  for (auto& b : platform.buttons) {
    EXPECT_GE(Project(ColliderBox(*b.Button->GetComponent<engine::BoxCollider>())).Smaller(), kTouchPixels)
        << "buy pad";
    for (engine::ui::Text* label : {b.Button->price.Get(), b.Button->lvl.Get(), b.Button->count.Get()}) {
      ASSERT_NE(label, nullptr);
      EXPECT_GE(TextPixels(*label), kLabelPixels) << "buy label '" << label->text << "'";
    }
  }
  EXPECT_GE(Project(ColliderBox(*crate->GetComponent<engine::BoxCollider>())).Smaller(), kTouchPixels) << "crate";
  const auto* ball = dish->GetComponent<engine::SphereCollider>();
  const glm::vec3 centre = dish->GetTransform().Position() + glm::vec3(0, ball->Radius(), 0);
  const float across = glm::length(ScreenPointOf(centre + glm::vec3(0, 0, ball->Radius())) -
                                   ScreenPointOf(centre - glm::vec3(0, 0, ball->Radius())));
  EXPECT_GE(across, kTouchPixels) << "a first-tier dish in the far row";
  const ScreenRect box = Project(VisibleBox(SellBoxOf(platform)->Object()));
  EXPECT_GE(box.Smaller(), kTouchPixels) << "sell box";
  for (engine::ui::Text* sign : SellBoxOf(platform)->Object().GetComponentsInChildren<engine::ui::Text>())
    EXPECT_GE(TextPixels(*sign), kLabelPixels) << "sell sign";

  // The board fills most of the lower half, where the thumb is.
  ScreenRect board;
  for (const auto& piece : BoardPieces(platform)) {
    const ScreenRect r = Project(piece.second);
    board.Add(r.min), board.Add(r.max);
  }
  const float lowerTop = std::min(board.max.y, 960.0f), lowerBottom = std::max(board.min.y, 0.0f);
  const float shareOfLowerHalf = (lowerTop - lowerBottom) * board.Size().x / (960.0f * 1080.0f);
  EXPECT_GE(shareOfLowerHalf, 0.6f) << "the board covers too little of the lower half";
  EXPECT_LT(ScreenPointOf(grid->GetGridOrigin() + glm::vec3(0, 0, 0.5f * grid->sizeOfACell * grid->length)).y, 960)
      << "the grid's middle lies above the screen's middle";
}

// The grid of every stage has one cell for each dish its stage has room for
// (the resource controller takes a dish while a stage holds at most its
// maximum), so a full stage shows a full grid.
TEST(BoardContent, EveryStageGridHasOneCellPerDishOfRoom) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level" + std::to_string(level));
    std::ifstream in(std::string(MERGEROW_CONTENT_DIR) + "/scenes/level" + std::to_string(level) + ".json");
    ASSERT_TRUE(in) << "no level scene";
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::vector<int> cells;
    int room = -1;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
      for (const auto& c : o.value("components", nlohmann::json::array())) {
        const auto& v = c.value("values", nlohmann::json::object());
        if (c["type"] == "StageGrid") cells.push_back(v.value("width", 0) * v.value("length", 0));
        if (c["type"] == "ResourceController") room = v.value("maxResourcesOnScene", -1) + 1;
      }
      if (o.contains("prefab")) {  // the stages are prefab instances
        std::ifstream prefab(std::string(MERGEROW_CONTENT_DIR) + "/" + o["prefab"].get<std::string>());
        const nlohmann::json inside = nlohmann::json::parse(prefab);
        for (const auto& inner : inside["objects"]) walk(inner);
      }
      for (const auto& child : o.value("children", nlohmann::json::array())) walk(child);
    };
    for (const auto& o : scene["objects"]) walk(o);
    ASSERT_EQ(cells.size(), 3u) << "one grid per stage";
    for (int c : cells) EXPECT_EQ(c, room);
  }
}

// Relative luminance and contrast ratio of two colours, as used for text legibility.
double Luminance(const nlohmann::json& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]);
}
double Contrast(const nlohmann::json& a, const nlohmann::json& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
const nlohmann::json* FindById(const nlohmann::json& objects, const std::string& id) {
  for (const auto& o : objects) {
    if (o.value("id", "") == id) return &o;
    if (!o.contains("children")) continue;
    if (const auto* found = FindById(o["children"], id)) return found;
  }
  return nullptr;
}
const nlohmann::json* ValuesOf(const nlohmann::json& o, const std::string& type) {
  for (const auto& c : o["components"])
    if (c["type"] == type) return &c["values"];
  return nullptr;
}

// Both messages are white text on an opaque dark backing: they read over the
// sky, the dining room and the board alike.
TEST(BoardContent, MessagesHaveSolidContrastOverAnyBackground) {
  std::ifstream in(std::string(MERGEROW_CONTENT_DIR) + "/scenes/main.json");
  ASSERT_TRUE(in);
  const nlohmann::json scene = nlohmann::json::parse(in);
  for (const std::string id : {"outOfSpaceMessage", "noMoneyMessage"}) {
    SCOPED_TRACE(id);
    const auto* back = FindById(scene["objects"], id + "Back");
    const auto* text = FindById(scene["objects"], id + "Text");
    ASSERT_TRUE(back && text);
    const auto& backColor = (*ValuesOf(*back, "Image"))["color"];
    const auto& textColor = (*ValuesOf(*text, "Text"))["color"];
    EXPECT_DOUBLE_EQ(backColor[3].get<double>(), 1.0) << "the backing lets the background through";
    EXPECT_GE(Contrast(backColor, textColor), 7.0);
  }
}

}  // namespace
