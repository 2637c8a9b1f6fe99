/*
 * Keeps a record per scene of its marked objects, their mesh and the crowd on it, and steps the
 * crowds. Adding or removing a source, or calling MarkChanged, just sets a dirty flag; Refresh
 * later gathers the shapes, compares hashes and swaps the mesh if it differs, which also resets
 * the crowd. Step does this before attaching waiting agents and moving crowds, so agents join the
 * current mesh. Built meshes also go into a short list shared by scenes with equal input.
 */
#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/host.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_world_state.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Enough for a level loaded again and the previous one on other ground.
constexpr size_t kKeptMeshes = 4;
// Room for more agents than walk at once (about a dozen with three
// restaurants open); a crowd that fills up doubles its room. Each crowd step
// walks all of the room, used or not.
constexpr int kFirstCrowdRoom = 32;

std::string SceneName(const Scene* scene) { return scene ? scene->Name() : std::string("(no scene)"); }

}  // namespace

std::string NavPoint(const glm::vec3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

NavigationWorld::NavigationWorld() : state_(std::make_unique<State>()) {}
NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Ensure(Host& host) {
  if (NavigationWorld* existing = host.GetSystem<NavigationWorld>()) return *existing;
  return host.AddSystem<NavigationWorld>();
}

NavigationWorld* NavigationWorld::Find(const Host& host) { return host.GetSystem<NavigationWorld>(); }

NavigationWorld& Navigation() { return NavigationWorld::Ensure(Host::Current()); }

void NavigationWorld::OnAfterRoutines(Host& host) { Step(host.GetClock().DeltaTime()); }

void NavigationWorld::Step(float delta) {
  // Refreshing and attaching run even at a delta of 0, so meshes and crowd membership stay current
  // while paused.
  Refresh();
  state_->AttachWaiting();
  if (delta <= 0) return;  // paused: the crowd keeps still
  for (auto& s : state_->scenes)
    if (s->crowd) state_->StepScene(*s, delta);
}

// ---- marked objects and meshes ----

NavScene* NavigationWorld::State::SceneById(int id) const {
  for (const auto& s : scenes)
    if (s->id == id) return s.get();
  return nullptr;
}

NavScene& NavigationWorld::State::SceneFor(const Scene* scene) {
  for (auto& s : scenes)
    if (s->scene == scene) return *s;
  // Held by pointer so that references to a scene stay valid as the list grows.
  auto s = std::make_unique<NavScene>();
  s->id = nextSceneId++;
  s->scene = scene;
  scenes.push_back(std::move(s));
  return *scenes.back();
}

void NavigationWorld::Add(NavMeshSource& source) {
  NavScene& s = state_->SceneFor(source.Object().GetScene());
  s.sources.push_back(&source);
  s.dirty = true;
}

void NavigationWorld::Remove(NavMeshSource& source) {
  // Searches all scenes by pointer, so a source is found even if its object has changed scene
  // since Add.
  for (auto& s : state_->scenes) {
    auto it = std::find(s->sources.begin(), s->sources.end(), &source);
    if (it == s->sources.end()) continue;
    s->sources.erase(it);
    s->dirty = true;
  }
}

void NavigationWorld::MarkChanged(const Scene* scene) {
  for (auto& s : state_->scenes)
    if (s->scene == scene) s->dirty = true;
}

void NavigationWorld::Refresh() {
  // Refreshing first lets a scene that lost its last source drop its mesh, so the erase below can
  // remove it in the same call once it has no members.
  for (size_t i = 0; i < state_->scenes.size(); ++i)
    if (state_->scenes[i]->dirty) state_->RefreshScene(*state_->scenes[i], settings);
  // A scene with nothing marked and nobody on it is forgotten.
  std::erase_if(state_->scenes, [](const std::unique_ptr<NavScene>& s) {
    return s->sources.empty() && !s->mesh && s->memberCount == 0;
  });
}

std::shared_ptr<nav_internal::NavMesh> NavigationWorld::State::MeshFor(const NavInput& input,
                                                                       const NavBuildSettings& settings,
                                                                       const std::string& sceneName) {
  const uint64_t hash = input.Hash();
  for (const auto& mesh : kept)
    if (mesh->InputHash() == hash) return mesh;
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  std::shared_ptr<nav_internal::NavMesh> mesh = nav_internal::NavMesh::Build(input, settings, error);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  ++builds;
  if (!mesh) {
    Log::Warning("NAV: the navigation mesh of " + sceneName + " could not be built: " + error +
                 "; its agents stand where they are");
    return nullptr;
  }
  char line[160];
  // The settings hash that RefreshScene appended is not a shape: 13 hashes are printed as 12
  // shapes.
  std::snprintf(line, sizeof line, "NAV: built the navigation mesh of %s: %d polygons from %zu shapes in %.1f ms",
                sceneName.c_str(), mesh->PolygonCount(), input.shapeHashes.size() - 1, took.count());
  Log::Info(line);
  kept.push_back(mesh);
  // A fifth mesh pushes out the one built first, even if lately reused; scenes still on it hold
  // their own reference.
  if (kept.size() > kKeptMeshes) kept.erase(kept.begin());
  return mesh;
}

// The hash of the build settings is folded into the input's, so a change of
// settings is a change of input.
void NavigationWorld::State::RefreshScene(NavScene& s, const NavBuildSettings& settings) {
  // Cleared before the build, so a failing one is not tried again every frame but waits for the
  // next change.
  s.dirty = false;
  NavInput input = GatherNavInput(s.sources);
  // Hashes the raw bytes, so the settings must stay a flat struct. Changing them does not set
  // `dirty`; MarkChanged has to follow for a scene to pick them up.
  input.shapeHashes.push_back(
      std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&settings), sizeof settings)));
  const uint64_t hash = input.Hash();
  if (s.mesh && s.mesh->InputHash() == hash) return;
  std::shared_ptr<nav_internal::NavMesh> mesh;
  if (input.HasGround()) mesh = MeshFor(input, settings, SceneName(s.scene));
  // Also true when both are null, so a scene that stays without a mesh does not have its crowd
  // reset.
  if (mesh == s.mesh) return;
  s.mesh = std::move(mesh);
  // The room asked for never falls below the present member slots: 10 slots give 32, 50 give 50.
  ResetCrowd(s, std::max(kFirstCrowdRoom, static_cast<int>(s.members.size())));
}

bool NavigationWorld::HasMesh(const Scene* scene) const {
  for (const auto& s : state_->scenes)
    if (s->scene == scene) return s->mesh != nullptr;
  return false;
}

int NavigationWorld::PolygonCount(const Scene* scene) const {
  for (const auto& s : state_->scenes)
    if (s->scene == scene && s->mesh) return s->mesh->PolygonCount();
  return 0;
}

int NavigationWorld::BuildCount() const { return state_->builds; }

// The first scene with a point in reach wins, even if a later one has a nearer point.
// `maxDistance` is a half extent per axis, not a radius.
bool NavigationWorld::SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& hit) const {
  for (const auto& s : state_->scenes) {
    nav_internal::PolyRef ref = 0;
    if (s->mesh && s->mesh->Nearest(position, glm::vec3(maxDistance), hit, ref)) return true;
  }
  return false;
}

int NavigationWorld::CrowdAgentCount() const {
  int n = 0;
  for (const auto& s : state_->scenes) n += s->memberCount;
  return n;
}

int NavigationWorld::WaitingAgentCount() const { return static_cast<int>(state_->waiting.size()); }

}  // namespace engine
