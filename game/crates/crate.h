#pragma once
#include "game/crates/base_crate.h"

namespace game {

// The crate class the templates carry; all behaviour is BaseCrate's.
class Crate final : public BaseCrate {
 public:
  template <class V>
  void Reflect(V& v) {
    BaseCrate::Reflect(v);
  }
};

}  // namespace game
