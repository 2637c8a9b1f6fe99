/*
 * Maps enum values to names and back through a table indexed by value. ReadEnumName returns false
 * only when the reader itself fails; an unknown name or index is logged, leaves value as it was
 * and returns true.
 */
#include "engine/data/enum_json.h"

#include <string>

#include "engine/platform/log.h"

namespace engine {

const char* EnumName(int value, const char* const* names, int count) {
  return value >= 0 && value < count ? names[value] : "unknown";
}

bool ReadEnumName(JsonReader& reader, int& value, const char* const* names, int count, const char* what) {
  if (reader.Peek() == JsonKind::Number) {
    // Read into a local, so a failed or out of range index never reaches value.
    int index = 0;
    if (!reader.ReadInteger(index)) return false;
    if (index >= 0 && index < count) {
      value = index;
    } else {
      Log::Warning(std::string("SCENE: ") + what + " " + std::to_string(index) + " is out of range; keeping '" +
                   EnumName(value, names, count) + "'");
    }
    return true;
  }
  std::string text;
  if (!reader.ReadString(text)) return false;
  for (int i = 0; i < count; ++i) {
    if (text == names[i]) {
      value = i;
      return true;
    }
  }
  std::string known;
  for (int i = 0; i < count; ++i) known += (i ? ", " : "") + std::string(names[i]);
  Log::Warning(std::string("SCENE: unknown ") + what + " '" + text + "' (known: " + known + "); keeping '" +
               EnumName(value, names, count) + "'");
  return true;
}

void WriteEnumName(JsonWriter& writer, int value, const char* const* names, int count) {
  if (value >= 0 && value < count) {
    writer.String(names[value]);
  } else {
    // With three names, 5 is written as the number 5, which ReadEnumName later reports as out of
    // range.
    writer.Int(value);
  }
}

}  // namespace engine
