#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/platform/random.h"
#include "engine/routines/routine.h"

namespace game::Extensions {

inline void SetActive(engine::Component& c) { c.Object().SetActive(true); }
inline void SetInactive(engine::Component& c) { c.Object().SetActive(false); }
inline void SetActive(engine::SceneObject& o) { o.SetActive(true); }
inline void SetInactive(engine::SceneObject& o) { o.SetActive(false); }

inline glm::vec4 WithAlpha(glm::vec4 colour, float alpha) {
  colour.a = alpha;
  return colour;
}

// A float in [range.x, range.y] from the game's generator.
inline float GetRandom(glm::vec2 range) { return engine::GameRandom().Range(range.x, range.y); }

// A random element; the element type's default when the collection is empty.
template <class Collection>
auto GetRandom(const Collection& items) -> typename Collection::value_type {
  if (items.empty()) return typename Collection::value_type{};
  const int i = engine::GameRandom().Range(0, static_cast<int>(items.size()));
  return items[static_cast<size_t>(i)];
}

// Shuffles in place with a generator of its own. It is seeded from the game's
// generator, so that a seeded run shuffles the same way every time.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
  engine::Random fresh(engine::GameRandom().NextU32());
  for (int n = static_cast<int>(list.size()); n > 1; --n) {
    const int k = fresh.Range(0, n);
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
  }
  return list;
}

// Starts every routine on the host now; the returned routine ends when all have.
engine::Routine WaitAll(engine::Component& host, std::vector<engine::Routine> routines);

}  // namespace game::Extensions

namespace game::VectorHelper {

// Strictly closer than `distance`.
inline bool InRange(const glm::vec3& a, const glm::vec3& b, float distance) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < distance * distance;
}

}  // namespace game::VectorHelper
