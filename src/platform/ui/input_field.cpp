/*
 * Holds the edited text and keeps its two views, the text component and the placeholder, in step
 * with it. Assignment, typing, Backspace and a lowered limit all alter text_ first and then go
 * through Changed, which updates the views before listeners hear of it. Focus is a separate flag:
 * the ways an edit ends meet in DeactivateInputField, which raises onEndEdit.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/text.h"
#include "platform/ui/utf8.h"

namespace wk {

bool InputField::Assign(std::string text, bool notify) {
  if (!Utf8::IsValid(text)) return false;
  Cut(text);
  // Compared after cutting, so text that differs only beyond the limit raises no event.
  if (text == text_) return true;
  text_ = std::move(text);
  Changed(notify);
  return true;
}

void InputField::set_characterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  std::string cut = text_;
  Cut(cut);
  // Raising or removing the limit leaves the text alone; only a real cut is announced.
  if (cut != text_) {
    text_ = std::move(cut);
    Changed(true);
  }
}

// Expects well-formed UTF-8, since the limit counts code points while resize counts bytes.
void InputField::Cut(std::string& s) const {
  if (characterLimit_ > 0) s.resize(Utf8::PrefixBytes(s, static_cast<size_t>(characterLimit_)));
}

std::string InputField::Filter(std::string_view utf8) const {
  std::string out;
  out.reserve(utf8.size());
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    // Testing single bytes cannot split a character: every byte of a multi-byte UTF-8 sequence is
    // 0x80 or above.
    const bool control = c < 0x20 || c == 0x7F;
    if (control && !(c == '\n' && lineType == InputLineType::kMultiLine)) continue;
    out.push_back(ch);
  }
  return out;
}

size_t InputField::AppendText(std::string_view utf8) {
  if (!Utf8::IsValid(utf8)) return 0;
  std::string add = Filter(utf8);
  if (characterLimit_ > 0) {
    const size_t have = Utf8::CodePointCount(text_);
    const size_t limit = static_cast<size_t>(characterLimit_);
    // The comparison keeps the unsigned subtraction from wrapping. With a limit of 5 and 3 code
    // points held, room is 2, so typing "abc" adds "ab" and returns 2.
    const size_t room = have >= limit ? 0 : limit - have;
    add.resize(Utf8::PrefixBytes(add, room));
  }
  if (add.empty()) return 0;
  text_ += add;
  Changed(true);
  return Utf8::CodePointCount(add);
}

bool InputField::Backspace() {
  if (text_.empty()) return false;
  text_.resize(Utf8::LastCodePointStart(text_));
  Changed(true);
  return true;
}

void InputField::EnterPressed() {
  if (lineType == InputLineType::kMultiLine) {
    AppendText("\n");
  } else {
    DeactivateInputField();
  }
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again returns early and the
  // edit ends once.
  focused_ = false;
  onEndEdit.Raise(text_);
}

void InputField::Changed(bool notify) {
  if (Text* t = textComponent.get()) t->set_text(text_);
  if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
  if (notify) onValueChanged.Raise(text_);
}

// Brings the views up to date without raising onValueChanged, as the text itself has not changed.
void InputField::OnEnable() {
  Selectable::OnEnable();
  if (Text* t = textComponent.get()) t->set_text(text_);
  if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

// The first submit focuses the field; a further one while focused counts as Enter.
void InputField::OnSubmit() {
  if (focused_) {
    EnterPressed();
  } else {
    ActivateInputField();
  }
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace wk
