#pragma once
#include <string>
#include <vector>

namespace game {

// Parts of the save document that a reader would quietly drop: where an
// object of the document misses a key it should have while holding one it
// does not know (a damaged byte in a key name), one line per such object,
// for example "ruleThemAllData: \"resources\" is missing and \"resourXes\" is
// not a key of the save". Empty for a sound text and for an older layout that
// only lacks keys. Text that is not JSON gives no lines (the reader says why).
std::vector<std::string> FindDroppedParts(const std::string& text);

}  // namespace game
