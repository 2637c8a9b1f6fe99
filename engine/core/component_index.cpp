#include "engine/core/component_index.h"

#include <algorithm>

namespace engine {

void ComponentIndex::Add(Component* component, uint32_t type, uint64_t serial) {
  if (type == component_cast::kNoType) return;
  if (lists_.size() <= type) lists_.resize(type + 1);
  List& list = lists_[type];
  // Kept sorted by serial for Remove: filed at creation that is an append;
  // filed on enabling, an older component goes in its place.
  if (list.entries.empty() || list.entries.back().serial < serial) {
    list.entries.push_back({serial, component});
    return;
  }
  auto it = std::lower_bound(list.entries.begin(), list.entries.end(), serial,
                             [](const Entry& e, uint64_t s) { return e.serial < s; });
  if (it != list.entries.end() && it->serial == serial) {
    if (!it->component) --list.holes;
    it->component = component;
    return;
  }
  list.entries.insert(it, {serial, component});
}

void ComponentIndex::Remove(uint32_t type, uint64_t serial) {
  if (type >= lists_.size()) return;
  List& list = lists_[type];
  auto it = std::lower_bound(list.entries.begin(), list.entries.end(), serial,
                             [](const Entry& e, uint64_t s) { return e.serial < s; });
  if (it == list.entries.end() || it->serial != serial || !it->component) return;
  it->component = nullptr;
  // Holes keep a large destruction from shifting the list once per component;
  // it is squeezed once they are the greater part.
  if (++list.holes * 2 > list.entries.size()) {
    std::erase_if(list.entries, [](const Entry& e) { return !e.component; });
    list.holes = 0;
  }
}

}  // namespace engine
