/*
 * Turns the JSON text of a scene or prefab into a tree of object descriptions; no scene object is
 * made here. ReadSceneFile fetches the bytes, ParseSceneText sets a JsonReader on them, and
 * ReadScene, ReadObject and ReadObjectKey walk down the tree, each filling a description in place.
 * All helpers share that one reader, which holds the position, the key path and the error. The
 * first failure returns false up through every level. The `text` handed down must be the string
 * the reader was made from, because offsets index into it.
 */
#include "engine/scene/scene_file.h"

#include <fstream>

#include "engine/core/transform.h"
#include "engine/data/json_reader.h"

namespace engine {
namespace {

// Reads the value under `key` into `field`, keeping the key path for errors.
template <class T>
bool ReadField(JsonReader& reader, std::string_view key, T& field) {
  reader.PushKey(key);
  const bool ok = reader.ReadValue(field);
  // Popped on failure too, so that pushes and pops stay balanced for the caller.
  reader.PopPath();
  return ok;
}

// Copies the text of one JSON object as it stands in the file: component
// values are read once, by the component's own reader, when it is built.
bool TakeObjectText(JsonReader& reader, std::string_view text, std::string& out, std::string_view key) {
  reader.PushKey(key);
  const bool isObject = reader.Peek() == JsonKind::Object || reader.Fail("expected an object of values");
  const std::size_t start = reader.Offset();
  // The offsets before and after the skip bracket the value, braces included. `out` is assigned
  // only when the skip succeeds.
  const bool ok = isObject && reader.SkipValue();
  reader.PopPath();
  if (ok) out.assign(text.substr(start, reader.Offset() - start));
  return ok;
}

// Calls `each(index)` for every element of the array under `key`.
template <class Each>
bool ReadList(JsonReader& reader, std::string_view key, Each each) {
  reader.PushKey(key);
  bool ok = reader.BeginArray();
  // A placeholder level that SetIndex overwrites for each element; with the key above it, that
  // makes two levels to pop at the end.
  reader.PushIndex(0);
  for (std::size_t index = 0; ok && reader.NextElement(); ++index) {
    reader.SetIndex(index);
    ok = each();
  }
  reader.PopPath();
  reader.PopPath();
  // NextElement also ends the loop when the reader has failed, so Ok() tells a finished array from
  // a broken one.
  return ok && reader.Ok();
}

// Keys may come in any order, and unknown ones are skipped. The type is checked after the loop,
// and that error is placed at the component's start, not where reading ended.
bool ReadComponent(JsonReader& reader, std::string_view text, ComponentDescription& cd) {
  const std::size_t start = reader.Offset();
  if (!reader.BeginObject()) return false;
  bool typed = false;
  std::string_view key;
  while (reader.NextKey(key)) {
    bool ok = true;
    if (key == "type")
      ok = ReadField(reader, "type", cd.type), typed = true;
    else if (key == "enabled")
      ok = ReadField(reader, "enabled", cd.enabled);
    else if (key == "values")
      ok = TakeObjectText(reader, text, cd.values, "values");
    else
      ok = reader.SkipValue();
    if (!ok) return false;
  }
  if (!reader.Ok()) return false;
  return (typed && !cd.type.empty()) || reader.Fail("every component needs a \"type\" string", start);
}

// Stricter than a component: an unknown key fails instead of being skipped. A missing "object" is
// accepted, a missing or empty "component" is not.
bool ReadOverride(JsonReader& reader, std::string_view text, ValueOverride& o) {
  const std::size_t start = reader.Offset();
  if (!reader.BeginObject()) return false;
  std::string_view key;
  while (reader.NextKey(key)) {
    bool ok = true;
    if (key == "object")
      ok = ReadField(reader, "object", o.object);
    else if (key == "component")
      ok = ReadField(reader, "component", o.component);
    else if (key == "values")
      ok = TakeObjectText(reader, text, o.values, "values");
    else
      ok = reader.Fail("unknown key '" + std::string(key) + "' (an override has object, component and values)");
    if (!ok) return false;
  }
  if (!reader.Ok()) return false;
  o.offset = start;
  return !o.component.empty() || reader.Fail("an override needs a \"component\" type", start);
}

// Declared ahead because ReadObject and ReadObjectKey call each other, once per level of
// "children".
bool ReadObject(JsonReader& reader, std::string_view text, ObjectDescription& d);

// Reads one key of an object. A key that is absent leaves the description's default, a repeated
// plain key overwrites the earlier value, and a repeated list key appends to the list.
bool ReadObjectKey(JsonReader& reader, std::string_view text, std::string_view key, ObjectDescription& d) {
  if (key == "id") return ReadField(reader, "id", d.id);
  if (key == "name") return ReadField(reader, "name", d.name);
  if (key == "tag") return ReadField(reader, "tag", d.tag);
  if (key == "layer") return ReadField(reader, "layer", d.layer);
  if (key == "active") return ReadField(reader, "active", d.active);
  if (key == "prefab") return ReadField(reader, "prefab", d.prefab);
  if (key == "position") return ReadField(reader, "position", d.position);
  if (key == "scale") return ReadField(reader, "scale", d.scale);
  if (key == "euler") {
    glm::vec3 euler{0};
    if (!ReadField(reader, "euler", euler)) return false;
    d.rotation = QuatFromEuler(euler);
    // Remembered so that the order of the keys does not matter: a later "rotation" sees the flag,
    // and an earlier one has just been overwritten.
    d.hasEuler = true;
    return true;
  }
  if (key == "rotation") {
    glm::quat q{1, 0, 0, 0};
    if (!ReadField(reader, "rotation", q)) return false;
    if (!d.hasEuler) d.rotation = glm::normalize(q);  // euler wins when both are given
    return true;
  }
  if (key == "components")
    return ReadList(reader, "components", [&] { return ReadComponent(reader, text, d.components.emplace_back()); });
  if (key == "overrides")
    return ReadList(reader, "overrides", [&] { return ReadOverride(reader, text, d.overrides.emplace_back()); });
  // The new element is filled through a reference into the vector. That holds because deeper reads
  // grow the child's own list, never this one, while the child is being read.
  if (key == "children")
    return ReadList(reader, "children", [&] { return ReadObject(reader, text, d.children.emplace_back()); });
  return reader.SkipValue();
}

bool ReadObject(JsonReader& reader, std::string_view text, ObjectDescription& d) {
  d.offset = reader.Offset();
  if (!reader.BeginObject()) return false;
  std::string_view key;
  while (reader.NextKey(key))
    if (!ReadObjectKey(reader, text, key, d)) return false;
  if (!reader.Ok()) return false;
  // Checked once all keys are in, since "overrides" may stand before "prefab" in the file.
  return d.overrides.empty() || !d.prefab.empty() ||
         reader.Fail("\"overrides\" belong to a prefab instance (an object with a \"prefab\")", d.offset);
}

bool ReadScene(JsonReader& reader, std::string_view text, SceneFile& out) {
  if (reader.Peek() != JsonKind::Object) return reader.Fail("expected an object with an \"objects\" array");
  reader.BeginObject();
  bool sawObjects = false;
  std::string_view key;
  while (reader.NextKey(key)) {
    bool ok = true;
    if (key == "name") {
      ok = ReadField(reader, "name", out.name);
    } else if (key == "objects") {
      sawObjects = true;
      // A repeated "objects" key replaces the earlier list, and so does whatever the caller left
      // in `out`.
      out.objects.clear();
      ok = ReadList(reader, "objects", [&] { return ReadObject(reader, text, out.objects.emplace_back()); });
    } else {
      ok = reader.SkipValue();
    }
    if (!ok) return false;
  }
  // ExpectEnd refuses further text after the closing brace.
  if (!reader.Ok() || !reader.ExpectEnd()) return false;
  return sawObjects || reader.Fail("expected an object with an \"objects\" array", 0);
}
}  // namespace

// On failure `out` may hold the part read so far, so callers should use it only after true.
bool ParseSceneText(const std::string& text, SceneFile& out, std::string* error) {
  JsonReader reader(text);
  if (ReadScene(reader, text, out)) return true;
  // Without an `error` to fill, the second pass over the text is skipped.
  if (!error) return false;
  // Only on failure: tell a broken text apart from a well-formed one of the wrong shape.
  std::string syntax;
  *error = IsValidJson(text, &syntax) ? reader.Error() : "not valid JSON: " + syntax;
  return false;
}

bool ReadSceneFile(const std::filesystem::path& path, SceneFile& out, std::string* error) {
  // Binary mode keeps the size found by seeking equal to the number of bytes read, with no newline
  // translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path.string() + ": cannot open the file";
    return false;
  }
  std::string text;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // An empty file skips the read and goes to the parser as empty text.
  if (size > 0) text.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(text.data(), size)) {
    if (error) *error = path.string() + ": cannot read the file";
    return false;
  }
  std::string inner;
  if (!ParseSceneText(text, out, &inner)) {
    if (error) *error = path.string() + ": " + inner;
    return false;
  }
  // A file without a name is called after itself: "scenes/main.json" gives "main".
  if (out.name.empty()) out.name = path.stem().string();
  return true;
}

}  // namespace engine
