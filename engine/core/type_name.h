#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// The readable, unqualified name of a type ("GameC" for game::GameC).
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
  return ReadableTypeName(typeid(T));
}

}  // namespace engine
