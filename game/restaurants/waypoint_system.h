#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/improved_behaviour.h"

namespace game {

class RestarauntData;

// A client's path from the street into a restaurant, points from the street
// inward. Arriving clients end at a seat the restaurant chooses; leaving
// clients end back at the first point.
class WaypointSystem : public ImprovedBehaviour {
 public:
  std::vector<engine::Handle<engine::SceneObject>> pointList;
  engine::Handle<RestarauntData> restarauntData;

  template <class V>
  void Reflect(V& v) {
    v("pointList", pointList);
    v("restarauntData", restarauntData);
  }

  RestarauntData* GetRestarauntData() const { return restarauntData.Get(); }
  // Where clients are created: the first point; null when the path has none.
  engine::SceneObject* GetPosForMove() const;
  // The point for path position `index`. Past either end `resData` is true:
  // an arriving client gets a seat's NpcPoint (its index in `indForLook`), a
  // leaving one the first point. `isLast` is not used.
  engine::SceneObject* GetPosForMove(int index, bool& resData, int& indForLook, bool Isreverse, bool isLast);
  // Where a client at seat `index` looks: the cook's place for that seat.
  engine::SceneObject* GetCurrentPointToLook(int index) const;
  int GetLastId() const { return static_cast<int>(pointList.size()) + 1; }

 private:
  engine::SceneObject* PointAt(size_t i) const;
};

}  // namespace game
