/*
 * Answers key queries from the input of the host that is current at the time of the call. Nothing
 * is cached, so a change of host takes effect with the next query.
 */
#include "game/player/input_helper.h"

#include "engine/core/host.h"

namespace game {

namespace {

const engine::Input* CurrentInput() {
  engine::Host* host = engine::Host::CurrentOrNull();
  return host ? &host->GetInput() : nullptr;
}

}  // namespace

bool InputHelper::GetKey(engine::Key key) {
  const engine::Input* input = CurrentInput();
  return input && input->GetKey(key);
}

bool InputHelper::GetKeyDown(engine::Key key) {
  const engine::Input* input = CurrentInput();
  return input && input->GetKeyDown(key);
}

bool InputHelper::GetKeyUp(engine::Key key) {
  const engine::Input* input = CurrentInput();
  return input && input->GetKeyUp(key);
}

}  // namespace game
