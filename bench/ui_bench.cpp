// The screen interface's per-frame work for a busy screen: a scrolling list of
// rows (panel, icon, two labels, a button each) in a vertical layout group.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/host.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine::ui;

RectTransform* AddRect(engine::Host& host, engine::Component* parent, glm::vec2 position, glm::vec2 size) {
  engine::SceneObject* o = host.CreateObject("Element");
  o->GetTransform().SetParent(&parent->GetTransform(), false);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

void BuildList(engine::Host& host, int rows) {
  engine::SceneObject* canvasObject = host.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  RectTransform* list = AddRect(host, canvas, {40, 0}, {1000, 1900});
  auto* column = list->Object().AddComponent<VerticalLayoutGroup>();
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandHeight = false;
  column->spacing = 8;
  for (int i = 0; i < rows; ++i) {
    RectTransform* row = AddRect(host, list, {}, {10, 10});
    row->Object().AddComponent<Image>()->color = {0.9f, 0.9f, 1, 1};
    row->Object().AddComponent<LayoutElement>()->preferredHeight = 120;
    AddRect(host, row, {10, 10}, {100, 100})->Object().AddComponent<Image>()->type = ImageType::Filled;
    Text* name = AddRect(host, row, {130, 60}, {500, 50})->Object().AddComponent<Text>();
    name->text = "Restaurant item " + std::to_string(i);
    Text* price = AddRect(host, row, {130, 10}, {500, 40})->Object().AddComponent<Text>();
    price->text = "Upgrade cost: " + std::to_string(i * 125) + " coins";
    price->fontSize = 26;
    AddRect(host, row, {760, 20}, {220, 80})->Object().AddComponent<Image>()->Object().AddComponent<Button>();
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  engine::Host host;
  BuildList(host, static_cast<int>(state.range(0)));
  UiSystem& ui = engine::EnsureUi();
  ui.BuildDrawList();  // bakes the glyphs once
  size_t vertices = 0;
  for (auto _ : state) {
    const engine::UiDrawList& list = ui.BuildDrawList();
    vertices = 0;
    for (const auto& b : list.batches) vertices += b.vertices.size();
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildDrawList)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The input phase: arrange and place everything, then find the target under the finger.
void BM_RefreshAndRaycast(benchmark::State& state) {
  engine::Host host;
  BuildList(host, static_cast<int>(state.range(0)));
  UiSystem& ui = engine::EnsureUi();
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({900, 1800}).object);
}
BENCHMARK(BM_RefreshAndRaycast)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A heads-up display at rest: nested panels with pictures and no layout
// groups, nothing changing from frame to frame. Each frame still places the
// whole tree, which should cost little more than looking at it.
void BM_IdleScreenFrame(benchmark::State& state) {
  engine::Host host;
  engine::SceneObject* canvasObject = host.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  engine::EnsureUi();
  for (int panel = 0; panel < state.range(0) / 10; ++panel) {
    RectTransform* p = AddRect(host, canvas, {20.0f * static_cast<float>(panel % 5), 300.0f}, {400, 200});
    p->Object().AddComponent<Image>();
    for (int i = 0; i < 9; ++i)
      AddRect(host, p, {40.0f * static_cast<float>(i), 20}, {36, 36})->Object().AddComponent<Image>();
  }
  host.StepFrames(2, 1.0f / 60);
  for (auto _ : state) host.Step(1.0f / 60);
}
BENCHMARK(BM_IdleScreenFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
