#pragma once
#include <type_traits>

#include "engine/core/entity.h"
#include "engine/platform/check.h"

namespace engine {

// A reference to an object or component owned by someone else. Reads as empty
// once the target is destroyed; never keep the raw pointer past the current call.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : id_(IdOf(target)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  // Resolves an id of unknown type; empty when it names no T.
  static Handle FromId(EntityId id) { return Handle(dynamic_cast<T*>(EntityRegistry::Resolve(id))); }

  T* Get() const {
    if (id_.IsNull()) return nullptr;
    Entity* e = EntityRegistry::Resolve(id_);
    if constexpr (std::is_base_of_v<Entity, T>) {
      return static_cast<T*>(e);
    } else {
      return dynamic_cast<T*>(e);  // interfaces implemented by components
    }
  }
  // Only on a handle known to be full: test it (or use Get) when it may be empty.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  EntityId Id() const { return id_; }
  void Reset() { id_ = {}; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* Checked() const {
    T* target = Get();
    ENGINE_ASSERT(target, "an empty handle was dereferenced");
    return target;
  }
  static EntityId IdOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Entity, T>) {
      return static_cast<const Entity*>(target)->Id();
    } else {
      const Entity* e = dynamic_cast<const Entity*>(target);
      return e ? e->Id() : EntityId{};
    }
  }
  EntityId id_;
};

}  // namespace engine
