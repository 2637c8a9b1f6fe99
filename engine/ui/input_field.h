#pragma once
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/data/enum_json.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

enum class ContentType : int { Standard, IntegerNumber };
ENGINE_ENUM_JSON(ContentType, "content type", "standard", "integerNumber")

// A one-line text box. A click focuses it; while focused it takes the typed
// characters of the host input (Backspace deletes, Enter or Escape ends the
// edit, as does a press anywhere else). The text Text shows the text with a
// caret while focused; the placeholder shows while the text is empty.
class InputField : public Selectable {
 public:
  std::string text;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  int characterLimit = 0;  // code points; 0: no limit
  ContentType contentType = ContentType::Standard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("text", text);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("characterLimit", characterLimit);
    v("contentType", contentType);
  }

  bool IsFocused() const { return focused_; }
  // Keeps only what the content type and limit allow.
  void SetText(std::string_view value, bool notify = true);
  // Appends typed UTF-8 text, dropping what the field does not accept.
  void Type(std::string_view utf8);
  void Backspace();
  void BeginEdit();
  void EndEdit();

  void OnPointerClick(const PointerEvent&) override;

 protected:
  void OnStart() override { UpdateDisplay(); }
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  bool Accepts(const std::string& current, char32_t c) const;
  void Changed(bool notify);
  void UpdateDisplay();

  bool focused_ = false;
};

}  // namespace engine::ui
