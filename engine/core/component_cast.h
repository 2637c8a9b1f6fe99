#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Asking a component whether it is a T by dynamic_cast walks its class tree,
// and lookups run over every component of an object, many times a frame. The
// answer depends only on the pair (component's own type, T), so it is worked
// out once per pair: each component's type gets a small number when it is
// attached, and each T keeps a table of answers by that number.
namespace component_cast {

inline constexpr uint32_t kNoType = ~0u;

// The number of a component type, the same for every component of that type
// (a type seen through two type_info objects simply gets two numbers).
uint32_t TypeNumber(const std::type_info& type);

// What Verdicts<T> holds per type number.
inline constexpr uint8_t kUnknown = 0, kIsNot = 1, kIs = 2;

template <class T>
struct Verdicts {
  static inline std::vector<uint8_t> byType;
};

template <class T>
T* Checked(Component* c, uint32_t type) {
  T* t = dynamic_cast<T*>(c);
  if (type == kNoType) return t;
  std::vector<uint8_t>& byType = Verdicts<T>::byType;
  if (byType.size() <= type) byType.resize(type + 1, kUnknown);
  byType[type] = t ? kIs : kIsNot;
  return t;
}

// c as a T, or null; `type` is the number of c's own type.
template <class T>
T* As(Component* c, uint32_t type) {
  const std::vector<uint8_t>& byType = Verdicts<T>::byType;
  const uint8_t verdict = type < byType.size() ? byType[type] : kUnknown;
  if (verdict == kIsNot) return nullptr;
  if (verdict == kUnknown) return Checked<T>(c, type);
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);  // an interface beside Component: the pointer needs adjusting
  }
}

}  // namespace component_cast

// The component as a T, or null: dynamic_cast's answer, found once per pair
// of types. Defined in component.h.
template <class T>
T* ComponentAs(Component* component);

}  // namespace engine
