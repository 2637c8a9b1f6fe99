/*
 * Turns a client's position on the path into the object to walk to or look at, asking the
 * restaurant for a seat once the points run out.
 */
#include "game/restaurants/waypoint_system.h"

#include "engine/scene/component_types.h"
#include "game/restaurants/restaraunt_data.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WaypointSystem);

engine::SceneObject* WaypointSystem::PointAt(size_t i) const {
  return i < pointList.size() ? pointList[i].Get() : nullptr;
}

engine::SceneObject* WaypointSystem::GetPosForMove() const { return PointAt(0); }

engine::SceneObject* WaypointSystem::GetPosForMove(int index, bool& resData, int& indForLook, bool Isreverse,
                                                   bool /*isLast*/) {
  const int n = static_cast<int>(pointList.size());
  resData = false;
  if (index == 0) return PointAt(0);
  // Positions count from 1: with 4 points, 1 to 4 give pointList[0] to [3], and 5, the value of
  // GetLastId, goes on to the end handling.
  if (index >= 1 && index <= n) return PointAt(static_cast<size_t>(index - 1));
  resData = true;
  // Leaving clients return before a seat is requested, so `indForLook` stays untouched.
  if (Isreverse) return PointAt(0);
  RestarauntData* restaurant = restarauntData.Get();
  if (!restaurant) return nullptr;
  PositionsForNPC* seat = restaurant->PositionGet(index, indForLook);
  return seat ? seat->NpcPoint.Get() : nullptr;
}

engine::SceneObject* WaypointSystem::GetCurrentPointToLook(int index) const {
  const RestarauntData* restaurant = restarauntData.Get();
  return restaurant ? restaurant->GetPositionToRotate(index) : nullptr;
}

}  // namespace game
