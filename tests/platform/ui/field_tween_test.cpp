// A tween of a component's own float field: the eased spin-down of a picked-up item.
#include "platform/ui/ease.h"
#include "platform/ui/tweens.h"
#include "ui_fixture.h"

namespace wk {
namespace {

class Spinner : public Behaviour {
 public:
  float speed = 20.0f;  // degrees per second
  float turned = 0.0f;

 protected:
  void Update() override { turned += speed * Time::deltaTime(); }
};

class FieldTweenTest : public test::UiTest {
 protected:
  Spinner* item = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    item = engine.CreateGameObject("book")->AddComponent<Spinner>();
  }
};

TEST_F(FieldTweenTest, EasesTheFieldFromItsValueAtTheStartAndLandsOnTheEnd) {
  Tween t = Tweens::Field(*item, item->speed, 0.0f, 4.0f).SetEase(Ease::kOutQuad).SetDelay(1.0f);
  Seconds(0.5);
  item->speed = 400.0f;  // changed during the delay: the tween starts from this
  Seconds(0.5);
  Seconds(2.0);  // halfway
  EXPECT_NEAR(item->speed, 400.0f * (1.0f - Easing::Evaluate(Ease::kOutQuad, 0.5f)), 1.0f);
  Seconds(2.0);
  EXPECT_EQ(item->speed, 0.0f);
  EXPECT_FALSE(t.IsActive());
  const float turned = item->turned;
  Seconds(1.0);
  EXPECT_EQ(item->turned, turned) << "the item has stopped spinning";
}

TEST_F(FieldTweenTest, StopsWithItsOwnerAndCanBeKilledThroughIt) {
  Tween t = Tweens::Field(*item, item->speed, 0.0f, 4.0f);
  Seconds(1.0);
  EXPECT_EQ(Tweens::Kill(item), 1);
  EXPECT_FALSE(t.IsActive());
  const float held = item->speed;
  Seconds(1.0);
  EXPECT_EQ(item->speed, held);

  Tween again = Tweens::Field(*item, item->speed, 0.0f, 4.0f);
  Frames(1);
  engine.Destroy(&item->gameObject());
  Seconds(1.0);  // the sanitizers catch a write to the freed component
  EXPECT_FALSE(again.IsActive());
}

}  // namespace
}  // namespace wk
