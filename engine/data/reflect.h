#pragma once

#include <string_view>

namespace engine {

// The reflection convention: a reflected type lists its fields, in declaration
// order, with one member template
//
//   template <class V> void Reflect(V& v) { Base::Reflect(v); v("Level", Level); ... }
//
// `v(name, field)` is the only call a visitor must support; names are string
// literals, so visitors may keep the views they are given. Derived types visit
// their base first, so base fields come first in every consumer (saves, scene
// files, prefabs, inspectors).
//
// Reflect is deliberately non-const so one function serves readers and
// writers. Visitors that only look at values (the JSON writer, inspectors
// showing values) call it through a const_cast and must never modify a field.

namespace detail {
struct ReflectProbe {
  template <class Field>
  void operator()(std::string_view, Field&) {}
};
}  // namespace detail

template <class T>
concept Reflectable = requires(T& object, detail::ReflectProbe& visitor) {
  object.Reflect(visitor);
};

}  // namespace engine
