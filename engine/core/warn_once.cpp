/*
 * Keeps no state here: the current host remembers the keys, and a new one reaches Log::Warning.
 */
#include "engine/core/warn_once.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"

namespace engine {

void WarnOnce(const std::string& key, std::string_view message, const std::string& context) {
  Host* host = Host::CurrentOrNull();
  if (host && !host->FirstTime(key)) return;
  Log::Warning(message, context);
}

}  // namespace engine
