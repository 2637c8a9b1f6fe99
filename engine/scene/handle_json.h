#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
#include "engine/scene/reference_context.h"

namespace engine {

// Resolves a reference text of a scene file to an object; null when it names
// nothing (logged with where it came from).
SceneObject* ResolveReference(const std::string& text, const ReferenceReadContext& ctx);
// The reference text for an object in the tree being copied, or a global one.
std::string ReferenceText(const SceneObject* target, const ReferenceWriteContext* ctx);
void WarnMissingComponent(const std::string& text, const char* typeName, const ReferenceReadContext& ctx);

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
  SceneObject* target = ResolveReference(text, *ctx);
  if (!target) return true;
  if constexpr (std::is_same_v<T, SceneObject>) {
    handle = target;
  } else {
    T* c = target->GetComponent<T>();
    if (!c) WarnMissingComponent(text, typeid(T).name(), *ctx);
    handle = c;
  }
  return true;
}

template <class T>
void WriteJson(JsonWriter& writer, const Handle<T>& handle) {
  const SceneObject* target = nullptr;
  if constexpr (std::is_same_v<T, SceneObject>) {
    target = handle.Get();
  } else if (T* c = handle.Get()) {
    target = &dynamic_cast<const Component*>(c)->Object();
  }
  if (!target) {
    writer.Null();
    return;
  }
  writer.String(ReferenceText(target, static_cast<const ReferenceWriteContext*>(writer.Context())));
}

}  // namespace engine
