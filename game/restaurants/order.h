#pragma once
#include "engine/core/handle.h"
#include "game/resources/base_resource.h"

namespace game {

// What a client asked for: one dish template (its type and tier).
class Order {
 public:
  Order() = default;
  explicit Order(BaseResource* dish) : resource(dish) {}

  BaseResource* Resource() const { return resource.Get(); }
  // A dish of the ordered type and tier that is not already on its way to a cook.
  bool CheckOrder(const BaseResource& candidate) const {
    const BaseResource* wanted = resource.Get();
    return wanted && candidate.tier == wanted->tier && candidate.type == wanted->type && !candidate.IsFlyToCook();
  }

 private:
  engine::Handle<BaseResource> resource;
};

}  // namespace game
