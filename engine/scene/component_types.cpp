/*
 * Keeps the component registry in two tables: name to ComponentType, and C++ type to name. A
 * lookup by type therefore goes through the name, and both overloads of Find return a pointer into
 * the same entry.
 */
#include "engine/scene/component_types.h"

#include <unordered_map>

namespace engine {
namespace {
struct Tables {
  std::unordered_map<std::string, ComponentType> byName;
  std::unordered_map<std::type_index, std::string> nameOf;
};
Tables& TheTables() {
  static Tables t;
  return t;
}
}  // namespace

bool ComponentTypes::Register(ComponentType type) {
  Tables& t = TheTables();
  // Comes before the next line, which moves `type` away.
  t.nameOf.insert_or_assign(type.type, type.name);
  t.byName.insert_or_assign(type.name, std::move(type));
  return true;
}

const ComponentType* ComponentTypes::Find(const std::string& name) {
  auto it = TheTables().byName.find(name);
  return it == TheTables().byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentTypes::Find(std::type_index type) {
  auto it = TheTables().nameOf.find(type);
  return it == TheTables().nameOf.end() ? nullptr : Find(it->second);
}

}  // namespace engine
