#pragma once
#include "engine/core/component.h"
#include "engine/data/enum_json.h"

namespace engine {

// What a marked object is to the navigation mesh: ground to walk on, or a
// thing in the way whose footprint (grown by the agents' radius) is cut out
// of the ground under it.
enum class NavArea { Walkable, Obstacle };
ENGINE_ENUM_JSON(NavArea, "navigation area", "walkable", "obstacle")

// Marks its object's shape, and with `includeChildren` the shapes of every
// object below it, as input to its scene's navigation mesh. A shape is the
// box of the object's solid BoxCollider or, lacking one, the bounds of its
// MeshRenderer's mesh: the geometry the designer already placed, so the mesh
// cannot drift from what is seen. Triggers are never shapes. The parts below
// a marked object count whether shown or hidden, so that showing one (a seat
// bought, its table appearing) leaves the ground as it was: the marked
// group's whole footprint is planned for from the start. The mesh is rebuilt
// when marked objects come or go (enabled, disabled, loaded, unloaded) and
// their geometry differs from the mesh's; a marked object moved by hand
// needs NavigationWorld::MarkChanged.
class NavMeshSource : public Component {
 public:
  NavArea area = NavArea::Walkable;
  bool includeChildren = false;

  template <class V>
  void Reflect(V& v) {
    v("area", area);
    v("includeChildren", includeChildren);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
