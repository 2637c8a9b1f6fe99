#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/lens.h"

namespace engine {

// A place to look from: its object's position and rotation with a lens. It
// draws nothing itself; the main camera's CameraBrain follows the live one
// (enabled and active in the hierarchy) of the highest priority, the most
// recently activated among equals.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  Lens lens;

  // The shape of the screen it is seen on: width over height.
  float Aspect() const;
  bool IsLive() const;
  // Grows with every activation, so the latest of equal priorities wins.
  uint64_t ActivationOrder() const { return activationOrder_; }

  // Searches the live ones for the one a brain should follow; null when none is live.
  static VirtualCamera* FindHighestLive();

  template <class V>
  void Reflect(V& v) {
    v("priority", priority);
    v("lens", lens);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  uint64_t activationOrder_ = 0;
};

}  // namespace engine
