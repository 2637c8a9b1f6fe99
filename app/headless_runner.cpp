/*
 * Runs an opened session for a fixed number of 1/60 s frames without waiting between them, then
 * logs how it went. Each turn lets the session's input act first and then steps the host by the
 * length that input chooses. A subscription on the save system counts document writes for the
 * closing log line and ends with the function. The session stays open; closing it is left to the
 * caller.
 */
#include "app/headless_runner.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/stop_signals.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
#include "game/save/save_load_system.h"

namespace app {

namespace {

// "2.41 s of real time, 1494x real time": how much faster than the clock the game ran.
std::string RealTimeFigure(double realSeconds, double gameSeconds) {
  char text[96];
  // 3600 game seconds in 2.41 real ones give 1493.8, printed as 1494x; a real time of zero gives 0
  // instead of a division by zero.
  const double ratio = realSeconds > 0 ? gameSeconds / realSeconds : 0;
  std::snprintf(text, sizeof text, "%.2f s of real time, %.0fx real time", realSeconds, ratio);
  return text;
}

}  // namespace

int RunHeadless(GameSession& session, double seconds) {
  engine::Host& host = session.Host();
  constexpr float kFrame = 1.0f / 60.0f;
  int writes = 0;
  engine::Connection counting;
  engine::Handle<game::SaveLoadSystem> store(game::SaveLoadSystem::Registration());
  if (store) {
    counting = store->OnDocumentWritten.Subscribe([&writes](size_t bytes) {
      // Every write is counted, but only the first three are logged, so a long run does not flood
      // the log.
      if (++writes <= 3) engine::Log::Info("SAVE: document written (" + std::to_string(bytes) + " bytes)");
    });
  }
  // The count lives here; it must not be told of the final save after the run.
  struct Unsubscribe {
    engine::Handle<game::SaveLoadSystem>& store;
    engine::Connection& connection;
    ~Unsubscribe() {
      // Runs on both returns below; the handle is tested again in case the save system went away
      // during the run.
      if (store) store->OnDocumentWritten.Unsubscribe(connection);
    }
  } unsubscribe{store, counting};
  // Adding 0.5 rounds to the nearest frame: 0.01 s is 0.6 frames and becomes 1, while 0.005 s
  // becomes 0.
  const auto frames = static_cast<long long>(seconds * 60.0 + 0.5);
  CatchStopSignals();
  long long ran = 0;
  const auto started = std::chrono::steady_clock::now();
  for (; ran < frames && !StopRequested(); ++ran) {
    session.Input().BeforeFrame(host);
    host.Step(session.Input().StepFor(host, kFrame));
  }
  if (ran < frames)
    engine::Log::Info("RUN: stopped by a signal after " + std::to_string(ran) + " of " + std::to_string(frames) +
                      " frames; saving");
  engine::SceneManager& scenes = host.Scenes();
  // Judged only after a full run of at least one frame, since a run cut short by a signal may not
  // have reached the level.
  if (ran == frames && frames > 0 && scenes.SceneCount() < 2 && !scenes.LastError().empty()) {
    engine::Log::Error("LEVEL: the level scene did not load: " + scenes.LastError());
    return 2;
  }
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  engine::Log::Info("RUN: " + std::to_string(ran) + " frames (" + std::to_string(ran / 60.0) +
                    " s of game time); the save was written " + std::to_string(writes) + " times");
  engine::Log::Info("RUN: the frames took " + RealTimeFigure(real, ran / 60.0));
  return 0;
}

}  // namespace app
