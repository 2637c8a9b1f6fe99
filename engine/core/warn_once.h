#pragma once
#include <string>
#include <string_view>

namespace engine {

// A warning told the first time its key comes up in the life of the current
// host: a broken reference met every frame is said once, and the next host
// (the next test) hears it again. Without a host it is said every time.
void WarnOnce(const std::string& key, std::string_view message, const std::string& context = {});

}  // namespace engine
