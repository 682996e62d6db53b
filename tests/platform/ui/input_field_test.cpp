// Text entry in UTF-8: Chinese text, backspace by code point, limits, and when edits end.
#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"
#include "ui_fixture.h"

namespace wk {
namespace {

// Checks UTF-8 validation by itself, then drives an input field and checks what it stores, shows
// and reports. The fixture links the field to a label and a placeholder, and its listeners record
// each value change and each finished edit. Text and keys sent through events reach the field when
// a frame runs, and only while it has focus, which Focus gives it. Direct calls such as set_text
// and AppendText act at once and need no focus.
TEST(Utf8Test, ValidatesWellFormedTextOnly) {
  struct Case {
    const char* what;
    std::string text;
    bool valid;
    size_t codePoints;
  } cases[] = {
      {"ascii", "name", true, 4},
      {"chinese", "你好世界", true, 4},
      {"mixed with a four-byte emoji", "a\xF0\x9F\x90\xBA" "b", true, 3},
      {"stray continuation", "\x80", false, 0},
      {"cut short", "\xE4\xBD", false, 0},
      {"overlong slash", "\xC0\xAF", false, 0},
      {"overlong three bytes", "\xE0\x80\xAF", false, 0},
      {"surrogate", "\xED\xA0\x80", false, 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.what;
    // The zeros in the ill-formed rows are never compared. The emoji row counts 3 code points
    // although it takes 6 bytes.
    if (c.valid) {
      EXPECT_EQ(Utf8::CodePointCount(c.text), c.codePoints) << c.what;
    }
  }
}

class InputFieldTest : public test::UiTest {
 protected:
  InputField* field = nullptr;
  Text* label = nullptr;
  Image* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;

  void SetUp() override {
    UiTest::SetUp();
    field = Widget<InputField>("name", {100, 100}, {300, 40});
    label = Place("text", {0, 0}, {300, 40}, &field->gameObject())->AddComponent<Text>();
    placeholder = Place("hint", {0, 0}, {300, 40}, &field->gameObject())->AddComponent<Image>();
    // Both children cover the whole field and would otherwise be hit first, so they are passed
    // over and a press lands on the field itself.
    label->set_raycastTarget(false);
    placeholder->set_raycastTarget(false);
    field->textComponent = label;
    field->placeholder = placeholder;
    field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
  }
  void Focus() { Click({150, 120}); }
};

TEST_F(InputFieldTest, TypedChineseIsAppendedAndBackspaceRemovesWholeCodePoints) {
  Focus();
  ASSERT_EQ(events.focusedInputField(), field);
  events.TextInput("小");
  events.TextInput("狼王");
  events.KeyDown(Key::kBackspace);
  Frames(1);
  EXPECT_EQ(field->text(), "小狼");
  EXPECT_EQ(field->text().size(), 6u) << "two whole three-byte characters remain";
  EXPECT_EQ(label->text(), "小狼");
  EXPECT_EQ(changes, (std::vector<std::string>{"小", "小狼王", "小狼"}));

  events.KeyDown(Key::kBackspace);
  events.KeyDown(Key::kBackspace);
  events.KeyDown(Key::kBackspace);  // nothing left to remove: no change
  Frames(1);
  EXPECT_EQ(field->text(), "");
  // Three changes from before plus two removals make five; the third backspace finds an empty
  // field and reports nothing.
  EXPECT_EQ(changes.size(), 5u);
  EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
  field->set_characterLimit(3);
  Focus();
  events.TextInput("a你");
  // "a你" uses two of the three places, so only the first character of this input fits.
  events.TextInput("好世界");
  Frames(1);
  EXPECT_EQ(field->text(), "a你好");
  EXPECT_EQ(field->AppendText("x"), 0u) << "a full field takes nothing";
  // Text over the limit is cut, not refused, so the call still returns true.
  EXPECT_TRUE(field->set_text("一二三四五"));
  EXPECT_EQ(field->text(), "一二三");
  // Lowering the limit also trims the text already held.
  field->set_characterLimit(1);
  EXPECT_EQ(field->text(), "一");
}

TEST_F(InputFieldTest, IllFormedTextIsRefusedWholeAndControlCharactersDropped) {
  field->set_text("名");
  changes.clear();
  // The valid "ok" is not kept either: one incomplete sequence at the end rejects the whole call.
  EXPECT_EQ(field->AppendText("ok\xE4\xBD"), 0u);
  EXPECT_FALSE(field->set_text("\xFF"));
  EXPECT_EQ(field->text(), "名");
  EXPECT_EQ(field->AppendText("a\tb\n"), 2u);
  EXPECT_EQ(field->text(), "名ab");
  // One entry, because the two refused calls raise no change.
  EXPECT_EQ(changes, std::vector<std::string>{"名ab"});
}

TEST_F(InputFieldTest, TypingGoesOnlyToAFocusedField) {
  events.TextInput("abc");
  Frames(1);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(events.focusedInputField(), nullptr);
}

TEST_F(InputFieldTest, EditEndsOnEnterAndOnAPressElsewhere) {
  Focus();
  events.TextInput("狼");
  events.KeyDown(Key::kEnter);
  // Enter takes the focus away within the same frame, so this input finds no focused field.
  events.TextInput("x");  // after the edit ended
  Frames(1);
  EXPECT_EQ(ends, std::vector<std::string>{"狼"});
  EXPECT_EQ(field->text(), "狼");
  EXPECT_FALSE(field->isFocused());

  Focus();
  events.TextInput("王");
  Frames(1);
  Click({900, 600});
  EXPECT_EQ(ends, (std::vector<std::string>{"狼", "狼王"}));
}

TEST_F(InputFieldTest, MultiLineFieldTakesEnterAsALineBreak) {
  field->lineType = InputLineType::kMultiLine;
  Focus();
  events.TextInput("一");
  events.KeyDown(Key::kEnter);
  // Focus survives Enter here, so this lands after the line break.
  events.TextInput("二");
  Frames(1);
  EXPECT_EQ(field->text(), "一\n二");
  EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, SetTextWithoutNotifyChangesTheTextSilently) {
  field->SetTextWithoutNotify("玩家");
  EXPECT_EQ(field->text(), "玩家");
  // The label and placeholder still follow the text; only the listeners are skipped.
  EXPECT_EQ(label->text(), "玩家");
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace wk
