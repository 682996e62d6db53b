#pragma once
// InputField: an editable UTF-8 text. Clicking it (or submitting it) focuses it; the event system
// then forwards the host's typing to it: text through AppendText, Backspace, and Enter, which ends
// the edit of a single-line field (a multi-line one takes a line break). Editing also ends when the
// field loses the selection (a press elsewhere), is disabled, or by DeactivateInputField().
//   characterLimit  counts code points (0: none); longer text is cut, whole code points only;
//   onValueChanged  fires with the new text on every change by typing, Backspace or set_text;
//   onEndEdit       fires with the text each time an edit ends;
//   Backspace       removes one whole code point from the end (the caret stays at the end).
// Text that is not well-formed UTF-8 is refused whole and changes nothing; control characters are
// dropped (line breaks too, unless multi-line). textComponent shows the text; placeholder is enabled
// exactly while the text is empty.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/events/event.h"
#include "platform/scene/object.h"
#include "platform/ui/selectable.h"

namespace wk {

class Text;

enum class InputLineType : uint8_t { kSingleLine, kMultiLine };

class InputField : public Selectable {
 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  InputLineType lineType = InputLineType::kSingleLine;

  const std::string& text() const { return text_; }
  // False (and nothing changes) when the text is not well-formed UTF-8.
  bool set_text(std::string text) { return Assign(std::move(text), true); }
  bool SetTextWithoutNotify(std::string text) { return Assign(std::move(text), false); }
  int characterLimit() const { return characterLimit_; }
  void set_characterLimit(int limit);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Typing. Returns the code points taken (0 for ill-formed input or a full field).
  size_t AppendText(std::string_view utf8);
  // False when there was nothing to remove.
  bool Backspace();
  // The Enter key while focused.
  void EnterPressed();

  uint32_t handledEvents() const override { return kHover | kPress | kClick; }

 protected:
  void OnPointerClick(const PointerEventData&) override;
  void OnSubmit() override;
  void OnDeselect() override;
  void OnDisable() override;
  void OnEnable() override;

 private:
  bool Assign(std::string text, bool notify);
  std::string Filter(std::string_view utf8) const;
  void Cut(std::string& s) const;
  void Changed(bool notify);

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace wk
