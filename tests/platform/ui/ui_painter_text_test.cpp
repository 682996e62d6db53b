// How the UI painter sizes and places text: canvas scaling, best fit, alignment, the caret.
#include <cmath>

#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_painter_fixture.h"

namespace wk {
namespace {

// Each test places labels or an input field on a canvas, sets the screen size where it matters,
// calls Draw and inspects the calls the recording painter kept. Nothing is rasterised, so the
// expected sizes and positions come from simple arithmetic: a code point is half the font size
// wide and a line is the font size high. Label builds the input, and OnlyText reads back the
// single text call. The scale and best fit suites are parameterised over screens and boxes. The
// caret fixture adds a field with a linked label and picks the caret out of the drawn rectangles
// by its place in the drawing order.
class UiPainterTextTest : public test::UiPainterTest {
 protected:
  // Position and size are in canvas units, measured from the parent's top left corner, so a child
  // at {0, 0} shares its parent's corner.
  Text* Label(const std::string& s, Vector2 at, Vector2 size, int fontSize, GameObject* parent = nullptr) {
    Text* t = Place("label", at, size, parent)->AddComponent<Text>();
    t->set_text(s);
    t->set_fontSize(fontSize);
    return t;
  }
  // Needs a Draw before it. The count is checked with EXPECT because a function that returns a
  // value cannot use ASSERT; with no text recorded, the static empty call gives the returned
  // reference something to refer to, and the caller's own checks then fail without a crash.
  const test::PaintCall& OnlyText() {
    static const test::PaintCall none;
    const auto texts = painter.Of(test::PaintCall::Kind::kText);
    EXPECT_EQ(texts.size(), 1u);
    return texts.empty() ? none : *texts[0];
  }
};

struct ScreenCase {
  Vector2 screen;
  float pixelsPerUnit;  // the canvas scale factor at the 1280x720 reference, matching both axes
};

class UiPainterTextScaleTest : public UiPainterTextTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiPainterTextScaleTest, FontSizeFollowsTheCanvasScaleFactor) {
  const ScreenCase& sc = GetParam();
  // Screen and the recording painter each hold a size, so both are set before Draw to keep them in
  // agreement.
  Screen::SetSize(static_cast<int>(sc.screen.x), static_cast<int>(sc.screen.y));
  painter.size = sc.screen;
  Text* t = Label("生命", {10, 10}, {300, 60}, 30);
  t->set_alignment(TextAnchor::kLowerRight);
  Draw();
  const test::PaintCall& call = OnlyText();
  // At 2400x1080 the size 30 becomes about 50.3 pixels, the left edge 10 becomes 16.8 and the
  // width 300 becomes 503.1.
  EXPECT_NEAR(call.pixelSize, 30.0f * sc.pixelsPerUnit, 1e-3f);
  EXPECT_EQ(call.align, TextAlign::kLowerRight);
  EXPECT_NEAR(call.rect.x, 10.0f * sc.pixelsPerUnit, 1e-3f) << "the box scales with the canvas too";
  EXPECT_NEAR(call.rect.width, 300.0f * sc.pixelsPerUnit, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiPainterTextScaleTest,
                         ::testing::Values(ScreenCase{{1280, 720}, 1.0f},
                                           // sqrt((2400 / 1280) * (1080 / 720)): half way in log terms
                                           ScreenCase{{2400, 1080}, 1.6770510f}, ScreenCase{{640, 360}, 0.5f}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           // The casts drop the decimals, since a test name may hold only letters,
                           // digits and underscores. The first case is named 1280x720.
                           return std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.screen.y));
                         });

TEST_F(UiPainterTextTest, ATextGrowsWithTheScaleOfTheRectsAboveIt) {
  GameObject* popup = Place("popup", {100, 100}, {400, 200});
  // Size 20 under a parent scaled by 2 gives 40 pixels; the label's own scale is left alone.
  popup->transform().SetLocalScale({2, 2, 1});
  Label("+10", {0, 0}, {100, 40}, 20, popup);
  Draw();
  EXPECT_FLOAT_EQ(OnlyText().pixelSize, 40.0f);
}

// One best fit search: the box in canvas units, the text, whether it may wrap, and the font size
// the search must settle on.
struct FitCase {
  Vector2 box;
  const char* text;
  bool wraps;
  int expected;
};

class UiPainterBestFitTest : public UiPainterTextTest, public ::testing::WithParamInterface<FitCase> {};

// Each code point is half the size wide and a line is the size high (RecordingPainter), and a
// wrapped line breaks after as many code points as fit.
TEST_P(UiPainterBestFitTest, ShrinksUntilTheTextFitsDownToTheMinimum) {
  const FitCase& fc = GetParam();
  // The plain size 14 is none of the expected results, so a painter that ignored best fit would
  // fail every case.
  Text* t = Label(fc.text, {0, 0}, fc.box, 14);
  t->set_resizeTextForBestFit(true);
  t->horizontalOverflow = fc.wraps ? HorizontalWrapMode::kWrap : HorizontalWrapMode::kOverflow;
  t->bestFitMinSize = 10;
  t->bestFitMaxSize = 40;
  Draw();
  const test::PaintCall& call = OnlyText();
  EXPECT_FLOAT_EQ(call.pixelSize, static_cast<float>(fc.expected));
  // A wrap width of 0 stands for no wrapping. Drawing with another width than the one measured
  // would break the lines elsewhere and undo the fit.
  EXPECT_FLOAT_EQ(call.flow.wrapWidth, fc.wraps ? fc.box.x : 0.0f) << "drawn as it was measured";
  // The sizes 10 to 40 are 31 candidates, which five halvings can settle; the limit of 8 leaves a
  // little room and still rules out trying them one by one.
  EXPECT_LE(painter.measures, 8) << "a search, not a walk through every size";
}

// Ten code points that take three bytes each in UTF-8, so measuring by bytes would make the text
// three times too wide and fail the cases below.
constexpr const char* kTen = "一二三四五六七八九十";
constexpr const char* kForty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";

// The values sit on the edges of the fit. At 24 the ten code points need 120, so a box of 119
// gives 23. A box of 30 cannot hold even size 10, which needs 50, and the text stays at 10 and
// sticks out. Wrapped in 120x50, size 25 puts nine on a line and fills the height with two lines,
// while 26 would need 52. In 200x100, size 28 makes three lines, 84 high; at 29 only thirteen fit
// on a line, and four lines need 116.
INSTANTIATE_TEST_SUITE_P(Boxes, UiPainterBestFitTest,
                         ::testing::Values(FitCase{{400, 100}, kTen, false, 40},  // room to spare: the largest
                                           FitCase{{120, 100}, kTen, false, 24},  // 10 x 24 / 2 = 120
                                           FitCase{{119, 100}, kTen, false, 23},
                                           FitCase{{30, 100}, kTen, false, 10},  // never below the minimum
                                           FitCase{{400, 100}, "一\n二\n三\n四", false, 25},  // four lines in 100 high
                                           FitCase{{120, 50}, kTen, true, 25},     // two lines of nine and one
                                           FitCase{{200, 100}, kForty, true, 28}),  // three lines of fourteen
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           // The index keeps the names apart: the 400x100 box appears twice
                           // without wrapping, as Box400x100_0 and Box400x100_4, and duplicate
                           // test names are not allowed.
                           return "Box" + std::to_string(static_cast<int>(info.param.box.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.box.y)) +
                                  (info.param.wraps ? "Wrapped_" : "_") + std::to_string(info.index);
                         });

TEST_F(UiPainterTextTest, BestFitMeasuresInScreenPixels) {
  // Twice the 1280x720 reference on both axes, so the 120 unit box is 240 pixels wide and ten code
  // points at 48 fill it exactly.
  Screen::SetSize(2560, 1440);
  painter.size = {2560, 1440};
  Text* t = Label(kTen, {0, 0}, {120, 100}, 14);
  t->horizontalOverflow = HorizontalWrapMode::kOverflow;
  t->set_resizeTextForBestFit(true);
  Draw();
  EXPECT_FLOAT_EQ(OnlyText().pixelSize, 48.0f) << "24 canvas units at two pixels each";
}

TEST_F(UiPainterTextTest, AnEmptyTextDrawsNothing) {
  Label("", {0, 0}, {100, 40}, 20);
  EXPECT_TRUE(Draw().empty());
}

class UiPainterCaretTest : public UiPainterTextTest {
 protected:
  InputField* field = nullptr;
  Text* text = nullptr;

  // The base SetUp runs first, because the widget and the label are placed in what it prepares.
  void SetUp() override {
    UiPainterTextTest::SetUp();
    field = Widget<InputField>("name", {100, 100}, {300, 40});
    text = Label("", {0, 0}, {300, 40}, 20, &field->gameObject());
    text->set_alignment(TextAnchor::kMiddleLeft);
    // The label starts empty and is linked before the field gets its text, so what is drawn comes
    // from the field and not from the label's own setup.
    field->textComponent = Ref<Text>(text);
    field->set_text("ab");
  }
  // Draws afresh on each call and keeps only rectangles that come after the first text call, which
  // leaves out whatever the field paints behind its text. If no text is drawn, the result is
  // empty.
  std::vector<Rect> CaretRects() {
    std::vector<Rect> out;
    const std::vector<test::PaintCall>& calls = Draw();
    bool afterText = false;
    for (const test::PaintCall& c : calls) {
      if (c.kind == test::PaintCall::Kind::kText) afterText = true;
      if (afterText && c.kind == test::PaintCall::Kind::kRect) out.push_back(c.rect);
    }
    return out;
  }
};

TEST_F(UiPainterCaretTest, AFocusedFieldShowsACaretAfterItsTextThatBlinks) {
  EXPECT_TRUE(CaretRects().empty()) << "not focused";
  field->ActivateInputField();
  std::vector<Rect> caret = CaretRects();
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_FLOAT_EQ(caret[0].x, 120.0f) << "two code points of 10 pixels after the left edge";
  EXPECT_FLOAT_EQ(caret[0].y, 110.0f) << "one 20-pixel line in the middle of 40";
  EXPECT_FLOAT_EQ(caret[0].height, 20.0f);

  // The extra 0.1 s steps clear of the switching moment. Waiting one more blink length then lands
  // 0.1 s into the next visible half, so the two waits together cover off and on again.
  Seconds(UiPainter::kCaretBlinkSeconds + 0.1);
  EXPECT_TRUE(CaretRects().empty()) << "the off half of the blink";
  Seconds(UiPainter::kCaretBlinkSeconds);
  EXPECT_EQ(CaretRects().size(), 1u);

  field->DeactivateInputField();
  EXPECT_TRUE(CaretRects().empty());
}

TEST_F(UiPainterCaretTest, TheCaretFollowsTheLastLineAndTheAlignment) {
  field->lineType = InputLineType::kMultiLine;
  field->set_text("abcd\nx");
  text->set_alignment(TextAnchor::kUpperCenter);
  field->ActivateInputField();
  std::vector<Rect> caret = CaretRects();
  ASSERT_EQ(caret.size(), 1u);
  // The line "x" is 10 wide, so centred in 300 it runs from 145 to 155; with the field's left edge
  // at 100 the caret stands at 255.
  EXPECT_FLOAT_EQ(caret[0].x, 100.0f + (300.0f + 10.0f) * 0.5f) << "after the one centred code point";
  EXPECT_FLOAT_EQ(caret[0].y, 100.0f) << "the second line of two below the top of the 40-pixel box";
}

}  // namespace
}  // namespace wk
