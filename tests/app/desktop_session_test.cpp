// The desktop controls in a whole game session: the keyboard alone starts an offline run, steers
// the creature, and the back key ends the session.
#include <gtest/gtest.h>

#include "desktop_controls.h"
#include "game_session.h"
#include "gameflow/game_controller.h"
#include "platform/services/application.h"
#include "platform/ui/event_system.h"
#include "platform/ui/joystick.h"
#include "player/hx_player.h"
#include "support/progression_fixture.h"
#include "support/temp_dir.h"

namespace wk::app {
namespace {

class DesktopSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetProgressionRunTimeState(); }
  void TearDown() override {
    Application::ResetQuitRequest();
    test::ResetProgressionRunTimeState();
  }
  test::ScopedTempDir dir;
};

TEST_F(DesktopSessionTest, TheKeyboardAloneStartsARunSteersAndQuits) {
  Options o;
  o.headless = true;
  o.dataDir = dir.path().string();
  GameSession session(o);
  session.Boot();
  ASSERT_NE(session.controls(), nullptr);
  session.RunHeadless(1.0);
  // As the window hands keys over: the menu's offline page, then its start button.
  EventSystem& ui = EventSystem::Of(session.engine());
  for (int i = 0; i < 2; ++i) {
    ASSERT_FALSE(session.controls()->TakesKey(Key::kEnter));
    ui.KeyDown(Key::kEnter);
    session.RunHeadless(0.1);
  }
  GameController* gc = session.engine().FindObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->run->player) << "the run started from the keyboard";
  // The run's start and the camera's opening turn, after which the creature takes the stick.
  for (double waited = 0.0; !gc->run->player->IsCameraRotationComplete() && waited < 30.0; waited += 0.5) {
    session.RunHeadless(0.5);
  }
  ASSERT_TRUE(gc->run->player->IsCameraRotationComplete());
  ASSERT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_TRUE(session.controls()->TakesKey(Key::kUp)) << "the arrows steer now";

  const Vector3 from = gc->run->player->transform().position();
  session.engine().input().Press(Key::kW);
  session.RunHeadless(2.0);
  EXPECT_TRUE(gc->joystick->isDragging());
  EXPECT_GT(Vector3::Distance(gc->run->player->transform().position(), from), 2.0f) << "the creature walked";
  session.engine().input().Release(Key::kW);
  session.RunHeadless(0.1);
  EXPECT_FALSE(gc->joystick->isDragging());

  session.engine().input().Press(Key::kEscape);
  EXPECT_FALSE(session.Frame(1.0 / 60.0)) << "the back key ends the session";
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace wk::app
