/*
 * Keeps one program-wide flag, off until SetEnabled changes it.
 */
#include "game/devtools/developer_tools.h"

namespace game {

namespace {
bool enabled = false;
}

bool DeveloperTools::Enabled() { return enabled; }
void DeveloperTools::SetEnabled(bool on) { enabled = on; }

}  // namespace game
