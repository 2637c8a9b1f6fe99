#pragma once
#include <string>
#include <vector>

namespace engine {

class SceneManager;
class SceneObject;

// A check (and fill) that runs on every scene and prefab read from a file,
// after the designer values and overrides are in and before any hook runs:
// the place where data kept beside the scenes (tuning tables) is laid over
// them. Returning false, with the reason in `problem`, refuses the whole
// build, so broken content never plays half-built. Copies of objects do not
// run it again: they copy what was checked.
using BuildCheck = bool (*)(SceneManager& scenes, const std::vector<SceneObject*>& built, std::string& problem);

// Process-wide, like the component types: registered once at start-up.
bool RegisterBuildCheck(BuildCheck check);
const std::vector<BuildCheck>& BuildChecks();

}  // namespace engine
