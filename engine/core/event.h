#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/teardown.h"

namespace engine {

namespace detail {
// What a connection knows of its event; it expires with the event.
struct EventLink {
  void* event = nullptr;
  void (*disconnect)(void* event, uint64_t id) = nullptr;
};
}  // namespace detail

// Identifies one subscription. Copyable and not owning: it does nothing when
// it goes out of scope (see ScopedConnection for the owning form).
struct Connection {
  uint64_t id = 0;
  std::weak_ptr<detail::EventLink> link;
  explicit operator bool() const { return id != 0; }
  // Ends the subscription; nothing if it already ended or its event is gone.
  void Disconnect() {
    if (const auto l = link.lock(); l && id != 0) l->disconnect(l->event, id);
    id = 0;
    link.reset();
  }
};

// A subscription owned by its subscriber: ends it when destroyed or assigned
// over, whichever side goes first (a destroyed event leaves it empty).
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : c_(other.Release()) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      c_ = other.Release();
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Disconnect(); }

  void Disconnect() { c_.Disconnect(); }
  // Gives the subscription up without ending it.
  Connection Release() {
    Connection c = std::move(c_);
    c_ = {};
    return c;
  }
  // Holds a subscription whose event is still there.
  explicit operator bool() const { return c_.id != 0 && !c_.link.expired(); }

 private:
  Connection c_;
};

// A typed event. Handlers run in subscription order; handlers may subscribe or
// unsubscribe while it runs (a handler removed during a raise still runs in
// that raise, a handler added does not).
// A handler bound to an owner entity is skipped and dropped once the owner is
// destroyed. Member handlers can be removed by (object, method), which removes
// the most recent matching subscription, as delegates do.
// A raise walks the list in place: removals during a raise only mark entries,
// and the list is compacted when the outermost raise ends.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy has the same handlers (and answers to the same connections' ids);
  // connections keep ending subscriptions of the event they came from.
  Event(const Event& other) { CopyEntries(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      Clear();
      CopyEntries(other);
    }
    return *this;
  }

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
      if (!entries_[i]->removed && entries_[i]->key == key) {
        Drop(i);
        return;
      }
    }
  }

  void Unsubscribe(const Connection& c) { UnsubscribeId(c.id); }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    const uint64_t serial = ++raises_;
    const size_t end = entries_.size();  // handlers added by this raise wait for the next
    ++raising_;
    for (size_t i = 0; i < end; ++i) {
      Entry& e = *entries_[i];  // entries never move while a raise runs
      if (e.removed && e.removedAfter < serial) continue;
      if (!e.owner.IsNull() && !EntityRegistry::Resolve(e.owner)) {
        MarkRemoved(e, 0);
        continue;
      }
      e.handler(args...);
    }
    if (--raising_ == 0 && dirty_) Compact();
  }
  void operator()(Args... args) { Raise(args...); }

  void Clear() {
    if (raising_ == 0) {
      entries_.clear();
      return;
    }
    for (auto& e : entries_) MarkRemoved(*e, raises_);
  }
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->removed ? 0 : 1;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Key {
    const void* object = nullptr;
    unsigned char method[sizeof(void(Entity::*)()) * 2] = {};
    friend bool operator==(const Key& a, const Key& b) {
      return a.object && a.object == b.object && std::memcmp(a.method, b.method, sizeof a.method) == 0;
    }
  };
  struct Entry {
    uint64_t id;
    Handler handler;
    EntityId owner;
    Key key;
    bool removed = false;
    // The last raise that still runs it: those already under way when it was removed.
    uint64_t removedAfter = 0;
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
    auto e = std::make_unique<Entry>(Entry{nextId++, std::move(handler), owner, key});
    const uint64_t id = e->id;
    entries_.push_back(std::move(e));
    return {id, Link()};
  }

  void CopyEntries(const Event& other) {
    for (const auto& e : other.entries_)
      if (!e->removed) entries_.push_back(std::make_unique<Entry>(Entry{e->id, e->handler, e->owner, e->key}));
  }

  // Made on the first subscription: events nobody listens to cost nothing.
  std::weak_ptr<detail::EventLink> Link() {
    if (!link_) {
      link_ = std::make_shared<detail::EventLink>();
      link_->event = this;
      link_->disconnect = [](void* event, uint64_t id) { static_cast<Event*>(event)->UnsubscribeId(id); };
    }
    return link_;
  }

  void UnsubscribeId(uint64_t id) {
    if (id == 0) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]->id == id && !entries_[i]->removed) {
        Drop(i);
        return;
      }
    }
  }

  void Drop(size_t i) {
    if (raising_ == 0) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      MarkRemoved(*entries_[i], raises_);
    }
  }

  void MarkRemoved(Entry& e, uint64_t lastRaise) {
    if (e.removed) {
      e.removedAfter = std::min(e.removedAfter, lastRaise);
    } else {
      e.removed = true;
      e.removedAfter = lastRaise;
    }
    dirty_ = true;
  }

  void Compact() {
    dirty_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  int raising_ = 0;
  uint64_t raises_ = 0;  // serial of the last raise begun
  bool dirty_ = false;
  std::shared_ptr<detail::EventLink> link_;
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
