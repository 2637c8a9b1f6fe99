/*
 * Turns reference texts into live objects and objects back into texts. ResolveReference chooses by
 * prefix; a text with neither "prefab:" nor "entity:" is an id looked up in the context, with an
 * optional path handed to FindByPath. Only a prefab that fails to load fills `failure`; other
 * misses return plain null, so ReadJson leaves the handle empty and reads on.
 */
#include "engine/scene/handle_json.h"

#include <cstdio>

#include "engine/platform/log.h"
#include "engine/scene/object_path.h"
#include "engine/scene/scene_manager.h"

namespace engine {

SceneObject* ResolveReference(const std::string& text, const ReferenceReadContext& ctx, std::string* failure) {
  if (text.rfind("prefab:", 0) == 0) {
    if (!ctx.scenes) return nullptr;
    std::string why;
    SceneObject* templ = ctx.scenes->LoadPrefab(text.substr(7), &why);
    if (!templ) *failure = "reference '" + text + "' names a prefab that cannot be loaded: " + why;
    return templ;
  }
  if (text.rfind("entity:", 0) == 0) {
    unsigned index = 0, generation = 0;
    if (std::sscanf(text.c_str() + 7, "%u:%u", &index, &generation) == 2)
      return dynamic_cast<SceneObject*>(EntityRegistry::Resolve({index, generation}));
    return nullptr;
  }
  // "#id/Child/Grandchild" reaches into a prefab instance, whose own ids stay inside it.
  const std::string named = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  // "#12/Door/Knob" gives the id "12" and the path "Door/Knob"; "#12" has no slash, so the id is
  // the whole text.
  const size_t slash = named.find('/');
  const std::string id = named.substr(0, slash);
  if (ctx.ids) {
    auto it = ctx.ids->find(id);
    if (it != ctx.ids->end() && slash == std::string::npos) return it->second;
    std::string problem;
    SceneObject* inside = it == ctx.ids->end() ? nullptr : FindByPath(*it->second, named.substr(slash + 1), problem);
    if (inside) return inside;
    if (!problem.empty()) {
      Log::Warning("SCENE: " + ctx.where + ": reference '" + text + "': " + problem + "; left empty");
      return nullptr;
    }
  }
  Log::Warning("SCENE: " + ctx.where + ": reference '" + text + "' names no object; left empty");
  return nullptr;
}

void WarnMissingComponent(const std::string& text, const char* typeName, const ReferenceReadContext& ctx) {
  Log::Warning("SCENE: " + ctx.where + ": object '" + text + "' has no component " + typeName + "; left empty");
}

bool SplitComponentIndex(std::string& text, int& index) {
  index = -1;
  const size_t at = text.rfind('@');
  if (at == std::string::npos || text.rfind("prefab:", 0) == 0) return true;
  const std::string digits = text.substr(at + 1);
  // Six digits at most keep std::stoi from overflowing. "#4@2" becomes "#4" with index 2; "#4@"
  // and "#4@x" are refused.
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  index = std::stoi(digits);
  text.erase(at);
  return true;
}

std::string ReferenceText(const SceneObject* target, const ReferenceWriteContext* ctx) {
  if (ctx) {
    auto it = ctx->localIds.find(target->Id().index);
    // The same index with another generation is a different life of the slot, so it gets the
    // "entity:" form instead of a local id.
    if (it != ctx->localIds.end() && ctx->generations.at(target->Id().index) == target->Id().generation)
      return "#" + it->second;
  }
  return "entity:" + std::to_string(target->Id().index) + ":" + std::to_string(target->Id().generation);
}

}  // namespace engine
