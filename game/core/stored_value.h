#pragma once
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/array.h"

namespace game {

// Asks the save store for a save; defined with the store.
void RequestSave();

namespace detail {
template <class T>
struct IsSequence : std::false_type {};
template <class T, class A>
struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSequence<engine::Array<T>> : std::true_type {};
}  // namespace detail

// A persisted value of the save document. Setting a different value stores it,
// asks the save store for a save, then tells the subscribers. In the document it
// is an object with the single key "Value".
template <class T>
class StoredValue {
 public:
  StoredValue() : value_() {}
  explicit StoredValue(T value) : value_(std::move(value)) {}

  const T& Value() const { return value_; }
  // Lists and arrays are held by value, so any new one counts as a change
  // (there is no way to hand back the very same object).
  void SetValue(T newValue) {
    if constexpr (!detail::IsSequence<T>::value) {
      if (value_ == newValue) return;
    }
    value_ = std::move(newValue);
    RequestSave();
    OnValueChanged.Raise(value_);
  }
  // For in-place edits of a held list; the editor saves explicitly.
  T& Mutable() { return value_; }

  engine::Event<T> OnValueChanged;

  template <class V>
  void Reflect(V& v) {
    v("Value", value_);
  }

 private:
  T value_;
};

}  // namespace game
