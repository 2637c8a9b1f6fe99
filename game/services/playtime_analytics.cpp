#include "game/services/playtime_analytics.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
#include "game/services/analytics_helper.h"

namespace game {

void PlaytimeAnalytics::Initialize() {
  if (GetPlaytime() > BenchmarkTimeInSeconds) return;
  engine::Host& host = engine::Host::Current();
  engine::SceneObject* o = host.CreateObject("PlaytimeAnalytics", host.Scenes().PersistentScene());
  o->AddComponent<PlaytimeAnalytics>();
}

int PlaytimeAnalytics::GetPlaytime() {
  engine::Host* host = engine::Host::CurrentOrNull();
  return host ? host->Settings().GetInt(PlaytimeKey, 0) : 0;
}

void PlaytimeAnalytics::SavePlaytime(int seconds) {
  engine::Host& host = engine::Host::Current();
  // Stored every second for ten minutes: a power cut costing the last few
  // seconds of an analytics count is not worth a wait on the disk each time.
  host.Settings().MarkExpendable(PlaytimeKey);
  host.Settings().SetInt(PlaytimeKey, seconds);
  host.Settings().Flush();
}

void PlaytimeAnalytics::OnStart() { StartRoutine(Count()); }

engine::Routine PlaytimeAnalytics::Count() {
  int t = GetPlaytime();
  while (t <= BenchmarkTimeInSeconds) {
    co_await engine::WaitRealSeconds(1);
    ++t;
    SavePlaytime(t);
    if (t % SecondsInMinute == 0) {
      const std::string id = "Playtime:" + std::to_string(t / SecondsInMinute);
      if (AnalyticsService* s = AnalyticsHelper::Service()) {
        try {
          s->Design(id);
        } catch (...) {
          engine::Log::Warning("ANALYTICS: the service failed");
        }
      }
    }
  }
}

}  // namespace game
