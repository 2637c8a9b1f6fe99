/*
 * Demangles the name where the ABI header exists, otherwise starts from the raw type.name(), then
 * cuts the qualifier.
 */
#include "engine/core/type_name.h"

#include <cstdlib>
#include <memory>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ENGINE_HAS_DEMANGLE 1
#endif

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
  std::string name = type.name();
#ifdef ENGINE_HAS_DEMANGLE
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  if (status == 0 && demangled) name = demangled.get();
#endif
  // Drop namespaces, keep template arguments as they are.
  const size_t angle = name.find('<');
  // Searching back from the first '<' leaves template arguments alone: engine::Array<game::Item>
  // becomes Array<game::Item>.
  const size_t colons = name.rfind("::", angle);
  if (colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

}  // namespace engine
