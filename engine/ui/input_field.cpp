/*
 * Keeps a one-line text and its focus, and mirrors both into the linked Text and placeholder.
 * SetText and Type filter input code point by code point through Accepts, and edits that change
 * the text go through Changed, which refreshes the display before raising the event. SetText also
 * works on a field that is not interactable; Type and Backspace do not.
 */
#include "engine/ui/input_field.h"

#include "engine/scene/component_types.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(InputField);

bool InputField::Accepts(const std::string& current, char32_t c) const {
  if (c < 0x20 || c == 0x7F) return false;  // one line, no control characters
  if (characterLimit > 0 && CodepointCount(current) >= static_cast<size_t>(characterLimit)) return false;
  // A minus is taken only as the first character: "-5" passes, "5-" keeps just "5".
  if (contentType == ContentType::IntegerNumber) return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty());
  return true;
}

void InputField::SetText(std::string_view value, bool notify) {
  std::string kept;
  for (char32_t c : DecodeUtf8(value))
    if (Accepts(kept, c)) AppendUtf8(kept, c);
  if (kept == text) return;
  text = std::move(kept);
  Changed(notify);
}

void InputField::Type(std::string_view utf8) {
  if (utf8.empty() || !IsInteractable()) return;
  std::string next = text;
  for (char32_t c : DecodeUtf8(utf8))
    if (Accepts(next, c)) AppendUtf8(next, c);
  if (next == text) return;
  text = std::move(next);
  Changed(true);
}

void InputField::Backspace() {
  if (!IsInteractable() || !PopLastCodepoint(text)) return;
  Changed(true);
}

void InputField::Changed(bool notify) {
  UpdateDisplay();
  if (notify) onValueChanged.Raise(text);
}

void InputField::BeginEdit() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  EnsureUi().SetFocus(this);
  UpdateDisplay();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the calls below, so an EndEdit they lead to returns at the guard.
  focused_ = false;
  if (UiSystem* ui = FindUi()) ui->ClearFocus(this);
  UpdateDisplay();
  onEndEdit.Raise(text);
}

void InputField::OnPointerClick(const PointerEvent&) {
  const bool armed = PressArmed();
  Disarm();
  if (armed) BeginEdit();
}

void InputField::OnLateUpdate() {
  Selectable::OnLateUpdate();
  if (focused_ && !IsInteractable()) EndEdit();
  // Repeated here, so direct writes to text also reach the display.
  UpdateDisplay();
}

void InputField::OnDisable() {
  EndEdit();
  Selectable::OnDisable();
}

void InputField::UpdateDisplay() {
  if (Text* shown = textComponent.Get()) shown->text = focused_ ? text + "|" : text;
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

}  // namespace engine::ui
