#pragma once
#include "engine/core/handle.h"
#include "engine/core/host.h"
#include "engine/core/teardown.h"
#include "engine/core/type_name.h"
#include "engine/platform/log.h"
#include "game/core/improved_behaviour.h"

namespace game {

// A long-lived controller reached through its one registered instance. The
// first object of the type to be created registers itself; a second one is left
// alone (neither registered nor destroyed). A destroyed instance counts as
// absent, so the next lookup finds its successor.
template <class T>
class SceneSingleton : public ImprovedBehaviour {
 public:
  static T* Instance() {
    engine::Handle<T>& instance = Registered();
    if (!instance) {
      if (engine::Host* host = engine::Host::CurrentOrNull()) instance = host->FindObjectOfType<T>();
      if (!instance) engine::Log::Error(engine::TypeNameOf<T>() + " MonoSingleton is null");
    }
    return instance.Get();
  }
  // The registered instance without a search or a log line.
  static T* Registration() { return Registered().Get(); }

 protected:
  void OnCreate() override { Register(); }
  // Subclasses that extend creation call this first.
  virtual void Register() {
    engine::Handle<T>& instance = Registered();
    if (!instance) instance = static_cast<T*>(this);
  }

 private:
  static engine::Handle<T>& Registered() {
    static engine::Handle<T> instance;
    static const bool resetRegistered = [] {
      engine::RegisterTeardownReset([] { instance.Reset(); });
      return true;
    }();
    (void)resetRegistered;
    return instance;
  }
};

}  // namespace game
