#pragma once
#include <memory>
#include <string>

#include "game/core/stage_tier.h"
#include "game/crates/button_property.h"
#include "game/services/analytics_service.h"

namespace game {

// The one way the game reports progress to analytics. Every report is also
// logged. A back-end that fails is logged and otherwise ignored.
struct AnalyticsHelper {
  static constexpr const char* LevelKey = "AH_GA_Level";

  static void Init();
  static void StartLevel();
  static void BuyRestaraunt(StageTier tier);
  static void UpgradeButton(const ButtonProperty& prop);
  static void BuyAutomatization(StageTier tier);
  static void BuySlot(StageTier tier, const std::string& names);
  static void LevelGined(int level);
  static void ProgressToANextStage(StageTier worldTier);
  static void StageProgress(StageTier worldTier, int progress);
  static void QuestComplete(int questId);
  static void CompleteLevel();
  static void FailLevel();
  static int GetCurrentLevelIndex();
  static void IncrementLevel();
  static std::string GetCurrentLevelName();
  static void LogMessage(const std::string& message);

  static bool LevelWasStarted();
  static void SetService(std::shared_ptr<AnalyticsService> service);
  static AnalyticsService* Service();
};

}  // namespace game
