// The run's game state, time scale and joystick routing.
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "persistence/points_multiplier_controller.h"
#include "platform/services/application.h"
#include "support/gameplay_fixture.h"

namespace wk {
namespace {

// Records each vector sent through onMove. The menu is left as the fixture has it, so a test that
// needs the run to go on must hide it or unpause by itself.
class GameControllerFlowTest : public test::GamePlayFixture {
 protected:
  std::vector<Vector2> moves;
  void SetUp() override {
    gc->onMove.Add([this](Vector2 v) { moves.push_back(v); });
  }
};

TEST_F(GameControllerFlowTest, HooksIntoTheProgressionFacadeWhileItExists) {
  EXPECT_TRUE(Controller::gameFlowHooks.has_value());
  engine.Destroy(&gc->gameObject());
  // A frame is run after Destroy so that the controller's teardown can clear the hooks before they
  // are checked.
  Frames(1);
  EXPECT_FALSE(Controller::gameFlowHooks.has_value());
}

TEST_F(GameControllerFlowTest, PausesBehindTheMenuHalfASecondAfterStart) {
  // 0.45 and then 0.55 seconds bracket the half second after which the open menu pauses the run.
  Seconds(0.45);
  EXPECT_EQ(gc->GameState(), Constants::kGameStateNotStarted);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  Seconds(0.1);
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  // The time scale is 0 by now, so these ten seconds do not count towards the five and a half that
  // the loading routine needs; otherwise the state would have moved on to started.
  Seconds(10);
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused) << "the loading routine is frozen with the world";
}

TEST_F(GameControllerFlowTest, StartsAfterFiveAndAHalfSecondsOfRunningTimeWithoutAMenu) {
  menu->SetActive(false);
  // With no menu to pause it, the routine is still waiting at 5.4 seconds and has started the run
  // by 5.6.
  Seconds(5.4);
  EXPECT_EQ(gc->GameState(), Constants::kGameStateNotStarted);
  Seconds(0.2);
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_TRUE(gc->CanInteract());
}

TEST_F(GameControllerFlowTest, JoystickMovesOnlyWhileStartedScaledByTheMultiplier) {
  hud->gameObject().SetActive(true);
  joystick->SetVirtualInput({0.5f, 1.0f});
  Frames(1);
  EXPECT_TRUE(moves.empty()) << "not started";
  gc->PauseGame(false);
  // The stick is centred for one frame after the start, so the next push is a fresh change and not
  // the input left over from before.
  joystick->SetVirtualInput({0.0f, 0.0f});
  Frames(1);
  joystick->SetVirtualInput({0.5f, 0.5f});
  Frames(1);
  // An assertion that stops the test, because calling back() on an empty vector is undefined.
  ASSERT_FALSE(moves.empty());
  // The axes are scaled separately: 0.5 * 40 = 20 sideways and 0.5 * 12 = 6 forwards.
  EXPECT_FLOAT_EQ(moves.back().x, 20.0f);
  EXPECT_FLOAT_EQ(moves.back().y, 6.0f);
  EXPECT_TRUE(gc->UsingControls());
  joystick->SetVirtualInput({0.0f, 0.0f});
  Frames(1);
  // Letting go must send a zero vector, or a listener would keep the last direction.
  EXPECT_EQ(moves.back(), Vector2::zero());
  EXPECT_FALSE(gc->UsingControls());

  const size_t before = moves.size();
  // The unary plus turns each captureless lambda into a plain function pointer. The two lambdas
  // have different types, and the list needs a single one.
  for (auto stop : {+[](GameController& g) { g.PauseGame(true); }, +[](GameController& g) { g.ShowGameOverItems(); }}) {
    stop(*gc);
    joystick->SetVirtualInput({1.0f, 0.0f});
    Frames(1);
    joystick->SetVirtualInput({0.0f, 0.0f});
    Frames(1);
    // Checked after both a push and a release, so not even the closing zero vector is sent.
    EXPECT_EQ(moves.size(), before) << "paused or ended: the joystick moves nothing";
  }
}

TEST_F(GameControllerFlowTest, MenuPausesAndTheMapPausesOnlyOffline) {
  gc->PauseGame(false);
  gc->MenuPressed();
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(hud->gameObject().activeSelf());

  // The menu press above left the run paused; it is started again so that the map press alone
  // decides the state.
  gc->PauseGame(false);
  ChooseMode(RunModeKind::kOnline);
  gc->MapPressed();
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted) << "online the world keeps running";
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  ChooseMode(RunModeKind::kOffline);
  gc->MapPressed();
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused);
}

TEST_F(GameControllerFlowTest, TheBackKeyQuits) {
  // The frame without a key shows that the quit request comes from the press and was not already
  // set.
  Frames(1);
  EXPECT_FALSE(Application::quitRequested());
  engine.input().Press(Key::kEscape);
  Frames(1);
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(GameControllerFlowTest, RewardsCountWithTheMultiplierAndLevelUpsAreAnnounced) {
  // A reward takes two calls: UpdateCurrency changes the stored total, and UpdateData then tells
  // the controller, which keeps its own sum and refreshes the HUD.
  Controller::UpdateCurrency(900);
  gc->UpdateData(900, Constants::kEnemyLand, Constants::kExtraNone);
  EXPECT_EQ(gc->collectedCurrency, 900);
  PointsMultiplierController::SetReskinDetails(10);
  PointsMultiplierController::SetMultiplier(2);
  Controller::UpdateCurrency(100);  // 200 points: total 1100, level 1
  // Takes the plain 100, as UpdateCurrency did; the multiplier of 2 is applied on the way, so the
  // collected sum goes from 900 to 900 + 2 * 100 = 1100.
  gc->UpdateData(100, Constants::kEnemyLand, Constants::kExtraNone);
  EXPECT_EQ(gc->collectedCurrency, 1100);
  EXPECT_EQ(gc->prevLevel, 1);
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "等级提升");
  EXPECT_EQ(hud->levelTexts[0]->text(), "1");
  EXPECT_EQ(hud->pointsCollectedUI->text(), "冒险点: 1100");
  EXPECT_EQ(hud->currencyText->text(), "1100/2462");
}

}  // namespace
}  // namespace wk
