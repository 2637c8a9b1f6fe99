#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/teardown.h"

namespace engine {

// Identifies one subscription, for unsubscribing by value.
struct Connection {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// A typed event. Handlers run in subscription order; raising walks a snapshot,
// so handlers may subscribe or unsubscribe while it runs (a handler removed
// during a raise still runs in that raise, a handler added does not).
// A handler bound to an owner entity is skipped and dropped once the owner is
// destroyed. Member handlers can be removed by (object, method), which removes
// the most recent matching subscription, as delegates do.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Connection Subscribe(Handler handler) { return Push(std::move(handler), {}, {}); }
  Connection Subscribe(const Entity* owner, Handler handler) {
    return Push(std::move(handler), owner ? owner->Id() : EntityId{}, {});
  }
  Event& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }

  // Member handler; owner-bound when the object is an entity (a component).
  template <class C>
  Connection Add(C* object, void (C::*method)(Args...)) {
    EntityId owner{};
    if constexpr (std::is_base_of_v<Entity, C>) owner = static_cast<const Entity*>(object)->Id();
    return Push([object, method](Args... a) { (object->*method)(a...); }, owner, KeyOf(object, method));
  }
  template <class C>
  void Remove(C* object, void (C::*method)(Args...)) {
    const Key key = KeyOf(object, method);
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i]->key == key) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Unsubscribe(Connection c) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]->id == c.id) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    bool sawDeadOwner = false;
    for (const auto& e : snapshot) {
      if (!e->owner.IsNull() && !EntityRegistry::Resolve(e->owner)) {
        sawDeadOwner = true;
        continue;
      }
      e->handler(args...);
    }
    if (sawDeadOwner) DropDeadOwners();
  }
  void operator()(Args... args) { Raise(args...); }

  void Clear() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

 private:
  struct Key {
    const void* object = nullptr;
    unsigned char method[sizeof(void (Entity::*)()) * 2] = {};
    friend bool operator==(const Key& a, const Key& b) {
      return a.object && a.object == b.object && std::memcmp(a.method, b.method, sizeof a.method) == 0;
    }
  };
  struct Entry {
    uint64_t id;
    Handler handler;
    EntityId owner;
    Key key;
  };

  template <class C, class M>
  static Key KeyOf(C* object, M method) {
    Key k;
    k.object = object;
    static_assert(sizeof(M) <= sizeof k.method);
    std::memcpy(k.method, &method, sizeof(M));
    return k;
  }

  Connection Push(Handler handler, EntityId owner, Key key) {
    static uint64_t nextId = 1;
    auto e = std::make_shared<Entry>(Entry{nextId++, std::move(handler), owner, key});
    entries_.push_back(e);
    return {e->id};
  }

  void DropDeadOwners() {
    std::erase_if(entries_, [](const auto& e) { return !e->owner.IsNull() && !EntityRegistry::Resolve(e->owner); });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
};

// A class-wide event: cleared when a host is torn down.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() {
    RegisterTeardownReset([this] { this->Clear(); });
  }
};

}  // namespace engine
