// Slider values: clamping, whole numbers, change events, pointer drags and the fill.
#include <cmath>
#include <vector>

#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace wk {
namespace {

// Checks a slider's value rules, its events, its input and its visible parts on a widget 200 wide
// and 20 tall at (100, 100). SetUp needs the base fixture's canvas first, then adds a listener
// that appends each notified value to changes. Comparing that whole list proves both the values
// sent and how many events there were. Input tests send pointer or key events through events and
// run a frame before reading the value.
class SliderTest : public test::UiTest {
 protected:
  Slider* slider = nullptr;
  std::vector<float> changes;

  void SetUp() override {
    UiTest::SetUp();
    slider = Widget<Slider>("volume", {100, 100}, {200, 20});
    slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    // A tie rounds to the even neighbour, so with whole numbers 2.5 gives 2 while 3.6 gives 4.
    float set, expected;
  } cases[] = {
      {0, 1, false, 0.456f, 0.456f}, {0, 1, false, 1.5f, 1.0f},   {0, 1, false, -2.0f, 0.0f},
      {0, 10, true, 3.4f, 3.0f},     {0, 10, true, 3.6f, 4.0f},   {0, 10, true, 2.5f, 2.0f},
      {0, 10, true, 11.2f, 10.0f},   {-5, 5, true, -7.0f, -5.0f}, {1, 3, true, 0.2f, 1.0f},
  };
  for (const Case& c : cases) {
    // One slider serves all the cases, so the last case's value is replaced before the new limits
    // go in. The tested value is set last, once limits and rounding are both in place.
    slider->SetValueWithoutNotify(c.min);
    slider->set_minValue(c.min);
    slider->set_maxValue(c.max);
    slider->set_wholeNumbers(c.whole);
    slider->set_value(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set << " in " << c.min << ".." << c.max << (c.whole ? " whole" : "");
  }
}

TEST_F(SliderTest, ChangeEventFiresOncePerChangeAndNeverWithoutNotify) {
  slider->set_value(0.5f);
  slider->set_value(0.5f);
  slider->set_value(7.0f);   // clamped to 1
  slider->set_value(3.0f);   // still 1: no change
  slider->SetValueWithoutNotify(0.2f);
  // NaN must leave the value at 0.2 and raise no event; it compares false with both limits, so a
  // clamp made of comparisons alone would let it through.
  slider->set_value(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(SliderTest, NarrowingTheRangeReclampsAndNotifies) {
  slider->set_maxValue(10);
  slider->set_value(8);
  // Drops the event for 8, so the list holds only what narrowing the range raises.
  changes.clear();
  slider->set_maxValue(5);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_EQ(changes, std::vector<float>{5});
}

TEST_F(SliderTest, PointerSetsTheValueAlongTheSliderAndDragsItOn) {
  slider->set_maxValue(10);
  slider->set_wholeNumbers(true);
  events.PointerDown(0, {150, 110});  // a quarter along
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 2);  // 2.5 rounds to even
  // (253 - 100) / 200 is 0.765 of the way, or 7.65 of 10, which rounds to 8.
  events.PointerMove(0, {253, 110});
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 8);
  events.PointerMove(0, {900, 500});  // off the end: clamped
  // Released in the same frame as the last move, which must still count.
  events.PointerUp(0, {900, 500});
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(changes, (std::vector<float>{2, 8, 10}));
}

TEST_F(SliderTest, ArrowKeysStepTheSelectedSlider) {
  slider->set_maxValue(10);
  slider->set_wholeNumbers(true);
  slider->Select();
  events.KeyDown(Key::kRight);
  events.KeyDown(Key::kRight);
  events.KeyDown(Key::kLeft);
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(SliderTest, FillShowsTheNormalizedValue) {
  GameObject* fill = Place("fill", {0, 0}, {0, 0}, &slider->gameObject());
  auto* image = fill->AddComponent<Image>();
  image->set_type(ImageType::kFilled);
  slider->fillRect = &RectTransform::Of(*fill);
  GameObject* handle = Place("handle", {0, 0}, {10, 10}, &slider->gameObject());
  slider->handleRect = &RectTransform::Of(*handle);
  slider->set_minValue(10);
  slider->set_maxValue(20);
  slider->set_value(17.5f);
  // (17.5 - 10) / (20 - 10) = 0.75; the handle puts both x anchors at that same fraction.
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 0.75f);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMax().x, 0.75f);

  image->set_type(ImageType::kSimple);
  // (12 - 10) / 10 = 0.2, now shown by the right anchor because the image is no longer of the
  // filled type.
  slider->set_value(12);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.2f) << "a plain fill is stretched by its anchors";
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMin().x, 0.0f);
}

}  // namespace
}  // namespace wk
