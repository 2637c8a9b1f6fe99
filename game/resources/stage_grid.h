#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/improved_behaviour.h"
#include "game/resources/grid_class.h"

namespace game {

// Marks one merge area in the scene. The grid is laid at the object's world
// position on its first frame and stays there even if the object moves later.
class StageGrid : public ImprovedBehaviour {
 public:
  GridClass grid;
  int width = 4;
  int length = 4;
  float sizeOfACell = 1;
  engine::Handle<engine::SceneObject> gridPositionObj;
  bool IsDebug = false;

  glm::vec3 GetRandomPositionOnGrid() { return GetGrid().GetRandomPositionOnGrid(); }
  glm::vec3 GetGridOrigin() { return GetGrid().GetGridOrigin(); }
  // Asked before its first frame (a crate released in the same frame the
  // level appeared), the grid is laid at once rather than answering empty.
  GridClass& GetGrid();

  template <class V>
  void Reflect(V& v) {
    v("width", width);
    v("length", length);
    v("sizeOfACell", sizeOfACell);
    v("gridPositionObj", gridPositionObj);
    v("IsDebug", IsDebug);
  }

 protected:
  void OnStart() override { GetGrid(); }

 private:
  void Build();
  bool built = false;
};

}  // namespace game
