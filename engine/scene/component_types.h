#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
#include "engine/data/reflected_copy.h"
#include "engine/scene/handle_json.h"
#include "engine/scene/handle_remap.h"

namespace engine {

// What scene files and prefab copies need to know of a component type: its
// name in the files, how to make one, and how to read and write its designer
// values (its Reflect list).
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(Component&, JsonReader&)> read;
  std::function<void(const Component&, JsonWriter&)> write;
  // Points the component's designer references into a reissued tree (see ReissueIds).
  std::function<void(Component&, HandleRemapVisitor&)> remap;
  // Copies the designer values of a component into a fresh one of its type,
  // as writing and reading them would (see CopyReflected); `canCopy` says
  // first whether this component's values can be copied so.
  std::function<bool(const Component&)> canCopy;
  std::function<void(const Component&, Component&)> copy;
};

class ComponentTypes {
 public:
  static bool Register(ComponentType type);
  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(std::type_index type);
  static const ComponentType* Of(const Component& c) { return Find(std::type_index(typeid(c))); }
};

template <class T>
bool RegisterComponentType(const char* name) {
  ComponentType t;
  t.name = name;
  t.type = typeid(T);
  t.create = [] { return std::make_unique<T>(); };
  if constexpr (requires(T & c, JsonReader & r) { c.Reflect(r); }) {
    t.read = [](Component& c, JsonReader& r) {
      T& typed = static_cast<T&>(c);
      const bool ok = r.Read(typed);
      // Components that note changes in their setters hear of values read past them.
      if constexpr (requires { typed.FieldsChanged(); }) typed.FieldsChanged();
      return ok;
    };
    t.write = [](const Component& c, JsonWriter& w) { w.Write(static_cast<const T&>(c)); };
    t.canCopy = [](const Component& c) { return CanCopyReflected(static_cast<const T&>(c)); };
    t.copy = [](const Component& from, Component& into) {
      T& typed = static_cast<T&>(into);
      CopyReflected(typed, static_cast<const T&>(from));
      if constexpr (requires { typed.FieldsChanged(); }) typed.FieldsChanged();
    };
  }
  if constexpr (requires(T & c, HandleRemapVisitor & v) { c.Reflect(v); }) {
    t.remap = [](Component& c, HandleRemapVisitor& v) { static_cast<T&>(c).Reflect(v); };
  }
  return ComponentTypes::Register(std::move(t));
}

}  // namespace engine

// In one .cpp of each component type: makes it known to scene files by name.
#define ENGINE_REGISTER_COMPONENT(Type) \
  static const bool engineRegistered_##Type [[maybe_unused]] = ::engine::RegisterComponentType<Type>(#Type)
