#pragma once
#include "engine/core/event.h"
#include "game/core/scene_singleton.h"
#include "game/core/stage_tier.h"

namespace game {

// The player's experience points, level and world tier, mirrored from the
// world record after every gain.
class LevelController : public SceneSingleton<LevelController> {
 public:
  int levelLandMarkCoeficient = 6;
  int ExpMod = 10;
  int ExMod2 = 5;
  int xpToReachNextLevel = 0;
  int currentXp = 0;
  int currentLevel = 5;
  StageTier globalTier = StageTier::FastFoodRestaurant;

  engine::Event<> OnXpGAined;
  engine::Event<> OnLevelGained;
  engine::Event<> OnLandMarkLevelReached;
  engine::Event<> OnWorldTierIncresed;

  void Init();
  // At most one level per call: reaching the threshold empties the XP.
  void GainXp(int xp);
  bool CheckLvl(int lvl) const { return currentLevel >= lvl; }
  float GetLEvelProgressNOrmalized() const;
  int GetLevel() const { return currentLevel; }
  int ReturnLevel() const { return currentLevel; }
  int GetCurrentXp() const { return currentXp; }
  int GetXpToReachNextLevel() const { return xpToReachNextLevel; }
  StageTier GetGlobalTier() const { return globalTier; }
  // Moves the world on to `tier`: saved first, then OnWorldTierIncresed and
  // OnLandMarkLevelReached, so their handlers read the new tier. The tier and
  // what the handlers change are one write.
  void AdvanceWorldTier(StageTier tier);
  // XP needed to leave level `level`.
  int ThresholdFor(int level) const;

  template <class V>
  void Reflect(V& v) {
    v("levelLandMarkCoeficient", levelLandMarkCoeficient);
    v("ExpMod", ExpMod);
    v("ExMod2", ExMod2);
    v("xpToReachNextLevel", xpToReachNextLevel);
    v("currentXp", currentXp);
    v("currentLevel", currentLevel);
    v("globalTier", globalTier);
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Load();
  void Save();
  void OnLevelStarted();
};

}  // namespace game
