#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/pool_object.h"

namespace game {

// Makes the pools the designers list, and sends every pooled copy back when a
// level starts loading.
class PoolGenerator : public engine::Component {
 public:
  struct PoolData {
    std::string name;
    engine::Handle<PoolObject> templ;
    int count = 0;

    template <class V>
    void Reflect(V& v) {
      v("name", name);
      v("template", templ);
      v("count", count);
    }
  };

  std::vector<PoolData> pools;
  std::vector<engine::Handle<PoolObject>> poolObjects;

  template <class V>
  void Reflect(V& v) {
    v("pools", pools);
  }

 protected:
  void OnStart() override;

 private:
  void ReturnAll(int level);

  // Beside each gathered component, its pool record: a copy's handles go
  // stale each time it goes back, the record follows it from life to life.
  std::vector<std::shared_ptr<ObjectInstance>> gatheredInstances_;
};

}  // namespace game
