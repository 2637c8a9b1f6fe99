#include "engine/core/component_cast.h"

#include <unordered_map>

namespace engine::component_cast {

uint32_t TypeNumber(const std::type_info& type) {
  // Attaching is rare next to lookups; a map keyed by the type_info object is enough.
  static std::unordered_map<const std::type_info*, uint32_t> numbers;
  auto [it, added] = numbers.try_emplace(&type, static_cast<uint32_t>(numbers.size()));
  return it->second;
}

}  // namespace engine::component_cast
