#pragma once

// Copies the reflected fields of one object into another of the same type,
// with the result reading its text back would give: the values the JSON
// writer writes of the source, read by the JSON reader into the target.
// Only the reflected fields are written, nested records field by field, so
// what the type keeps beside them stays the target's own; held objects
// (optional, shared and unique pointers) are the target's own copies, never
// shared with the source. Sequences end up equal to the source's.
//
// CanCopyReflected says first whether every field is of a kind this knows
// and lies inside its object; only then may CopyReflected be called.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/data/json_reader.h"
#include "engine/data/reflect.h"
#include "engine/data/value_traits.h"

namespace engine {
namespace reflected_copy {

template <class F>
inline constexpr bool kPlain = std::is_arithmetic_v<F> || std::is_enum_v<F> || std::is_same_v<F, std::string> ||
                               data_traits::GlmVector<F>::value || data_traits::IsGlmQuat<F>::value;

template <class F>
bool CanCopyValue(const F& value);
template <class F>
void CopyValue(F& into, const F& from);

// Every field visited lies inside the object and is of a known kind.
struct CheckVisitor {
  const char* begin;
  const char* end;
  bool ok = true;
  template <class N, class F>
  void operator()(const N&, F& field) {
    const char* at = reinterpret_cast<const char*>(&field);
    if (!ok) return;
    ok = at >= begin && at + sizeof(F) <= end && CanCopyValue(field);
  }
};

// Pairs each field of the source with the member at the same place in the
// target, which is of the same type (CheckVisitor has made sure it is a member).
struct CopyVisitor {
  const char* fromBase;
  char* intoBase;
  template <class N, class F>
  void operator()(const N&, F& field) {
    const std::ptrdiff_t offset = reinterpret_cast<const char*>(&field) - fromBase;
    CopyValue(*reinterpret_cast<F*>(intoBase + offset), field);
  }
};

template <class T>
bool CanCopyRecord(const T& record) {
  const char* base = reinterpret_cast<const char*>(&record);
  CheckVisitor check{base, base + sizeof(T)};
  const_cast<T&>(record).Reflect(check);  // looks only
  return check.ok;
}

template <class F>
bool CanCopyValue(const F& value) {
  using namespace data_traits;
  if constexpr (json_adl::HasCustomRead<F>) {
    return std::is_copy_assignable_v<F> && !kIsNullable<F>;  // references and named enums
  } else if constexpr (kIsNullable<F>) {
    return !value || CanCopyValue(*value);
  } else if constexpr (kPlain<F>) {
    return true;
  } else if constexpr (kIsSequence<F>) {
    for (const auto& item : value)
      if (!CanCopyValue(item)) return false;
    return true;
  } else if constexpr (IsStringMap<F>::value) {
    for (const auto& entry : value)
      if (!CanCopyValue(entry.second)) return false;
    return true;
  } else if constexpr (Reflectable<F>) {
    return CanCopyRecord(value);
  } else {
    return false;
  }
}

template <class F>
void CopyValue(F& into, const F& from) {
  using namespace data_traits;
  if constexpr (json_adl::HasCustomRead<F> || kPlain<F>) {
    if constexpr (std::is_copy_assignable_v<F>) into = from;
  } else if constexpr (kIsNullable<F>) {
    if (!from) {
      into.reset();
      return;
    }
    if constexpr (IsOptional<F>::value) {
      if (!into) into.emplace();
    } else if constexpr (IsSharedPtr<F>::value) {
      if (!into) into = std::make_shared<typename F::element_type>();
    } else {
      if (!into) into = std::make_unique<typename F::element_type>();
    }
    CopyValue(*into, *from);
  } else if constexpr (kIsSequence<F>) {
    into.clear();
    into.reserve(from.size());
    for (const auto& item : from) CopyValue(into.emplace_back(), item);
  } else if constexpr (IsStringMap<F>::value) {
    for (const auto& [key, item] : from) CopyValue(into[key], item);
  } else if constexpr (Reflectable<F>) {
    CopyVisitor copy{reinterpret_cast<const char*>(&from), reinterpret_cast<char*>(&into)};
    const_cast<F&>(from).Reflect(copy);  // reads the source only
  }
  // Any other kind is refused by CanCopyValue and never reaches here.
}

}  // namespace reflected_copy

template <class T>
bool CanCopyReflected(const T& from) {
  return reflected_copy::CanCopyRecord(from);
}

template <class T>
void CopyReflected(T& into, const T& from) {
  reflected_copy::CopyValue(into, from);
}

}  // namespace engine
