/*
 * Holds the template handles of the effects and a short operation for each. The inline operations
 * differ only in the handle and the field name they pass to Spawn, which makes the copy. Some
 * return the new object so the caller can go on working with it; the others drop the result.
 * Reflect lists the same handles by name, so a new effect needs a field, an operation and a
 * Reflect line together.
 */
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/scene_singleton.h"

namespace game {

// Every one-shot effect of the game comes from here: each operation makes one
// new copy of its template at a place. The copies look after their own end.
class ParticlesController : public SceneSingleton<ParticlesController> {
 public:
  using Template = engine::Handle<engine::SceneObject>;
  // An empty handle costs only its own effect: Spawn logs it when that operation is called.
  Template mergePuffVfx, handOverResourceVfx, spawnCrateVfx, buildingProcessVfx, resourceSpawnVf, gardenGrouthVfx,
      goldCoins, levelUpVfx, xpOrbVfx, sageUnlockedVfx, coin, baseBuildVfx, sparks, CoinGlowVfx, StarsExplosion;
  std::vector<Template> emodjiArray;
  // Kept apart from `emodjiArray`, so the random draw picks it only if the array lists it as well.
  Template angryEmodji;

  using Position = const glm::vec3&;
  using Rotation = const glm::quat&;
  // The string is the field's own name and serves Spawn just for its error message, so it must
  // follow a rename of the field.
  void InstantiateMergePuffVfx(Position p, Rotation r) { Spawn(mergePuffVfx, "mergePuffVfx", p, r); }
  void InstantiateAngyEmodji(Position p, Rotation r) { Spawn(angryEmodji, "angryEmodji", p, r); }
  void InstantiateHandOverResourceVfx(Position p, Rotation r) {
    Spawn(handOverResourceVfx, "handOverResourceVfx", p, r);
  }
  void InstantiateSpawnCrateVfx(Position p, Rotation r) { Spawn(spawnCrateVfx, "spawnCrateVfx", p, r); }
  void InstantiateBuildingProcessVfx(Position p, Rotation r) { Spawn(buildingProcessVfx, "buildingProcessVfx", p, r); }
  void InstantiateResourceSpawnVfx(Position p, Rotation r) { Spawn(resourceSpawnVf, "resourceSpawnVf", p, r); }
  void InstantiateRandomEmodji(Position p, Rotation r);
  void InstantiateStarsExplostion(Position p, Rotation r) { Spawn(StarsExplosion, "StarsExplosion", p, r); }
  void InstantiateGardenGrouthVfx(Position p, Rotation r) { Spawn(gardenGrouthVfx, "gardenGrouthVfx", p, r); }
  void InstantiateGoldCoinsExplosion(Position p, Rotation r) { Spawn(goldCoins, "goldCoins", p, r); }
  void InstantiateLevelUpVfx(Position p, Rotation r) { Spawn(levelUpVfx, "levelUpVfx", p, r); }
  // Null when the template is empty, so callers must test the result before using it; the same
  // holds for the operations below.
  engine::SceneObject* InstantiateXpOrbVfx(Position p, Rotation r) { return Spawn(xpOrbVfx, "xpOrbVfx", p, r); }
  engine::SceneObject* InstantiateStageUnlockedVfx(Position p, Rotation r) {
    return Spawn(sageUnlockedVfx, "sageUnlockedVfx", p, r);
  }
  engine::SceneObject* InstantiateCoinVfx(Position p, Rotation r) { return Spawn(coin, "coin", p, r); }
  engine::SceneObject* InstantiateBaseBuildVfx(Position p, Rotation r) {
    return Spawn(baseBuildVfx, "baseBuildVfx", p, r);
  }
  engine::SceneObject* InstantiateSparksVfx(Position p, Rotation r) { return Spawn(sparks, "sparks", p, r); }
  engine::SceneObject* InstantiateCoinGlowVfx(Position p, Rotation r) {
    return Spawn(CoinGlowVfx, "CoinGlowVfx", p, r);
  }

  template <class V>
  void Reflect(V& v) {
    // The visitor knows the handles by these strings. They match the fields as spelt,
    // `resourceSpawnVf` and `sageUnlockedVfx` included, so data stored under a name would lose its
    // match if the string changed.
    v("mergePuffVfx", mergePuffVfx);
    v("handOverResourceVfx", handOverResourceVfx);
    v("spawnCrateVfx", spawnCrateVfx);
    v("buildingProcessVfx", buildingProcessVfx);
    v("resourceSpawnVf", resourceSpawnVf);
    v("gardenGrouthVfx", gardenGrouthVfx);
    v("goldCoins", goldCoins);
    v("levelUpVfx", levelUpVfx);
    v("xpOrbVfx", xpOrbVfx);
    v("sageUnlockedVfx", sageUnlockedVfx);
    v("coin", coin);
    v("baseBuildVfx", baseBuildVfx);
    v("sparks", sparks);
    v("CoinGlowVfx", CoinGlowVfx);
    v("StarsExplosion", StarsExplosion);
    v("emodjiArray", emodjiArray);
    v("angryEmodji", angryEmodji);
  }

 private:
  // An empty template is a designer-data error: logged, nothing made.
  engine::SceneObject* Spawn(const Template& templ, const char* field, Position p, Rotation r);
};

}  // namespace game
