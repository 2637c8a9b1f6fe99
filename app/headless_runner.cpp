#include "app/headless_runner.h"

#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
#include "game/save/save_load_system.h"

namespace app {

int RunHeadless(GameSession& session, double seconds) {
  engine::Host& host = session.Host();
  constexpr float kFrame = 1.0f / 60.0f;
  int writes = 0;
  engine::Connection counting;
  engine::Handle<game::SaveLoadSystem> store(game::SaveLoadSystem::Registration());
  if (store) {
    counting = store->OnDocumentWritten.Subscribe([&writes](size_t bytes) {
      if (++writes <= 3) engine::Log::Info("SAVE: document written (" + std::to_string(bytes) + " bytes)");
    });
  }
  // The count lives here; it must not be told of the final save after the run.
  struct Unsubscribe {
    engine::Handle<game::SaveLoadSystem>& store;
    engine::Connection& connection;
    ~Unsubscribe() {
      if (store) store->OnDocumentWritten.Unsubscribe(connection);
    }
  } unsubscribe{store, counting};
  const auto frames = static_cast<long long>(seconds * 60.0 + 0.5);
  for (long long i = 0; i < frames; ++i) {
    session.Input().BeforeFrame(host);
    host.Step(kFrame);
  }
  engine::SceneManager& scenes = host.Scenes();
  if (frames > 0 && scenes.SceneCount() < 2 && !scenes.LastError().empty()) {
    engine::Log::Error("LEVEL: the level scene did not load: " + scenes.LastError());
    return 2;
  }
  engine::Log::Info("RUN: " + std::to_string(frames) + " frames (" + std::to_string(seconds) +
                    " s of game time); the save was written " + std::to_string(writes) + " times");
  return 0;
}

}  // namespace app
