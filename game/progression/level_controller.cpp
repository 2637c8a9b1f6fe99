#include "game/progression/level_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/component_types.h"
#include "game/devtools/developer_tools.h"
#include "game/progression/game_c.h"
#include "game/save/save_document_limits.h"
#include "game/save/save_load_system.h"
#include "game/services/analytics_helper.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelController);

int LevelController::ThresholdFor(int level) const {
  const double l = level;
  return static_cast<int>(ExpMod + (std::pow(l, 2.0) - l) * 0.5 * ExMod2);
}

void LevelController::OnStart() {
  if (GameC* game = GameC::Instance()) game->OnLevelStarted.Add(this, &LevelController::OnLevelStarted);
}

// Developer shortcut (with the developer tools on): F gives 10 XP.
void LevelController::OnUpdate() {
  if (DeveloperTools::Enabled() && engine::Host::Current().GetInput().GetKeyDown(engine::Key::F)) GainXp(10);
}

void LevelController::OnLevelStarted() { Init(); }

void LevelController::Init() {
  Load();
  OnXpGAined.Raise();
}

void LevelController::Load() {
  RuleThemAllData& record = SLS::Data().ruleThemAllData;
  currentLevel = record.playerLevel.Value();
  currentXp = record.playerXp.Value();
  globalTier = record.currentWorldTier.Value();
  xpToReachNextLevel = ThresholdFor(currentLevel);
}

void LevelController::Save() {
  RuleThemAllData& record = SLS::Data().ruleThemAllData;
  record.playerLevel.SetValue(currentLevel);
  record.playerXp.SetValue(currentXp);
}

void LevelController::GainXp(int xp) {
  // A new level, its XP reset and what the level-up changes elsewhere are one write.
  const SaveBatch gain;
  // Added in 64 bits and held within the saved range, so no gain overflows.
  currentXp = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(currentXp) + xp, 0, kMaxPlayerXp));
  if (currentXp >= xpToReachNextLevel && currentLevel < kMaxPlayerLevel) {
    currentXp = 0;
    currentLevel += 1;
    OnLevelGained.Raise();
    xpToReachNextLevel = ThresholdFor(currentLevel);
    AnalyticsHelper::LevelGined(currentLevel);
  }
  Save();
  OnXpGAined.Raise();
}

void LevelController::AdvanceWorldTier(StageTier tier) {
  if (tier == globalTier) return;
  const SaveBatch advance;
  globalTier = tier;
  SLS::Data().ruleThemAllData.currentWorldTier.SetValue(tier);
  OnWorldTierIncresed.Raise();
  OnLandMarkLevelReached.Raise();
}

float LevelController::GetLEvelProgressNOrmalized() const {
  // A zero threshold (odd designer values) reads as an empty bar, not a NaN.
  if (xpToReachNextLevel <= 0) return 0;
  return static_cast<float>(currentXp) / static_cast<float>(xpToReachNextLevel);
}

}  // namespace game
