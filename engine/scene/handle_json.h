#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
#include "engine/scene/reference_context.h"

namespace engine {

// Resolves a reference text of a scene file to an object; null when it names
// nothing (logged with where it came from). A prefab that cannot be loaded is
// broken content, not a gap: `failure` says why and the read must stop.
SceneObject* ResolveReference(const std::string& text, const ReferenceReadContext& ctx, std::string* failure);
// The reference text for an object in the tree being copied, or a global one.
std::string ReferenceText(const SceneObject* target, const ReferenceWriteContext* ctx);
void WarnMissingComponent(const std::string& text, const char* typeName, const ReferenceReadContext& ctx);
// A component reference may end in "@n": the n-th component of the type (from 0).
// Splits it off; false when the text after '@' is not a whole number.
bool SplitComponentIndex(std::string& text, int& index);

// The component a reference means. Several of the type with no "@n" is an
// error rather than a silent first pick.
template <class T>
bool PickComponent(JsonReader& reader, SceneObject& target, const std::string& text, int index,
                   const ReferenceReadContext& ctx, Handle<T>& handle) {
  const std::vector<T*> all = target.GetComponents<T>();
  if (index < 0 && all.size() > 1)
    return reader.Fail("reference '" + text + "' is ambiguous: the object has " + std::to_string(all.size()) +
                       " components " + typeid(T).name() + "; name one as '" + text + "@0'");
  const size_t at = index < 0 ? 0 : static_cast<size_t>(index);
  if (at >= all.size()) {
    WarnMissingComponent(text, typeid(T).name(), ctx);
    return true;
  }
  handle = all[at];
  return true;
}

template <class T>
bool ReadJson(JsonReader& reader, Handle<T>& handle) {
  std::string text;
  if (reader.Peek() == JsonKind::Null) {
    handle.Reset();
    return reader.SkipNull();
  }
  if (!reader.ReadString(text)) return false;
  handle.Reset();
  const auto* ctx = static_cast<const ReferenceReadContext*>(reader.Context());
  if (!ctx || text.empty()) return true;
  int index = -1;
  if constexpr (!std::is_same_v<T, SceneObject>) {
    if (!SplitComponentIndex(text, index)) return reader.Fail("expected a whole number after '@' in '" + text + "'");
  }
  std::string failure;
  SceneObject* target = ResolveReference(text, *ctx, &failure);
  if (!failure.empty()) return reader.Fail(failure);
  if (!target) return true;
  if constexpr (std::is_same_v<T, SceneObject>) {
    handle = target;
    return true;
  } else {
    return PickComponent(reader, *target, text, index, *ctx, handle);
  }
}

template <class T>
void WriteJson(JsonWriter& writer, const Handle<T>& handle) {
  const SceneObject* target = nullptr;
  std::string suffix;
  if constexpr (std::is_same_v<T, SceneObject>) {
    target = handle.Get();
  } else if (T* c = handle.Get()) {
    target = &dynamic_cast<const Component*>(c)->Object();
    // Named by position when the object holds several, so a copy points at the same one.
    const std::vector<T*> all = target->GetComponents<T>();
    for (size_t i = 0; all.size() > 1 && i < all.size(); ++i)
      if (all[i] == c) suffix = "@" + std::to_string(i);
  }
  if (!target) {
    writer.Null();
    return;
  }
  writer.String(ReferenceText(target, static_cast<const ReferenceWriteContext*>(writer.Context())) + suffix);
}

}  // namespace engine
