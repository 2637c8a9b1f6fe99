/*
 * Compile-time tests on a type: each struct answers false by default, and a partial specialization
 * answers true for the one template it matches, while the constants at the end combine or narrow
 * such tests into wider groups. The struct tests match the exact type, so a const or
 * reference-qualified vector answers false.
 */
#pragma once

// Classifies the value kinds the JSON writer and reader understand, so both
// dispatch on the same rules.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/array.h"

namespace engine::data_traits {

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<Array<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
// The deleter is matched too, so a unique_ptr with a custom deleter still counts.
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
// Only std::string keys match, whatever the comparator and allocator; a map keyed by int answers
// false.
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct GlmVector : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct GlmVector<glm::vec<L, T, Q>> : std::true_type {
  // Exists only in this specialization, so test value before reading it; glm::vec3 gives 3.
  static constexpr int kLength = L;
};

template <class T>
struct IsGlmQuat : std::false_type {};
template <class T, glm::qualifier Q>
struct IsGlmQuat<glm::qua<T, Q>> : std::true_type {};

template <class T>
inline constexpr bool kIsSequence = IsList<T>::value || IsArray<T>::value;

template <class T>
inline constexpr bool kIsNullable = IsOptional<T>::value || IsSharedPtr<T>::value || IsUniquePtr<T>::value;

// Integers, char types included, are JSON numbers; bool is true/false.
template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

}  // namespace engine::data_traits
