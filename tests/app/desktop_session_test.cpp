// The desktop controls in a whole game session: the keyboard alone starts an offline run, steers
// the creature, and the back key ends the session.
#include <gtest/gtest.h>

#include "camera_audio/pinch_zoom.h"
#include "desktop_controls.h"
#include "game_session.h"
#include "gameflow/game_controller.h"
#include "platform/render/camera.h"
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
    // The quit request outlives the session, so one left standing would reach the next test in
    // this process.
    Application::ResetQuitRequest();
    test::ResetProgressionRunTimeState();
  }
  test::ScopedTempDir dir;
  // Boots a session and starts an offline run with Enter on the menu's offline page, then on its
  // start button, as the window hands keys over.
  GameController* StartFromTheKeyboard(GameSession& session) {
    session.Boot();
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_NE(session.controls(), nullptr);
    session.RunHeadless(1.0);
    EventSystem& ui = EventSystem::Of(session.engine());
    // TakesKey has to refuse Enter before it is passed to the event system, as a key the controls
    // take belongs to the run and not to the menu. The tenth of a second afterwards lets the page
    // change before the second press.
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(session.controls()->TakesKey(Key::kEnter));
      ui.KeyDown(Key::kEnter);
      session.RunHeadless(0.1);
    }
    GameController* gc = session.engine().FindObjectOfType<GameController>();
    // Null stands for a run that did not start, which lets the caller assert on one value instead
    // of three.
    return gc && gc->run && gc->run->player ? gc : nullptr;
  }
  // The run's start and the camera's opening turn, after which the creature takes the stick.
  static void WaitForTheOpeningMove(GameSession& session, HxPlayer& player) {
    // Waits in half-second steps and gives up after 30 seconds of game time, so a turn that never
    // ends fails the caller's assertion instead of hanging the test.
    for (double waited = 0.0; !player.IsCameraRotationComplete() && waited < 30.0; waited += 0.5) {
      session.RunHeadless(0.5);
    }
  }
  Options HeadlessOptions() const {
    Options o;
    o.headless = true;
    o.dataDir = dir.path().string();
    return o;
  }
};

TEST_F(DesktopSessionTest, TheKeyboardAloneStartsARunSteersAndQuits) {
  GameSession session(HeadlessOptions());
  GameController* gc = StartFromTheKeyboard(session);
  ASSERT_NE(gc, nullptr) << "the run started from the keyboard";
  WaitForTheOpeningMove(session, *gc->run->player);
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

  // Frame is called directly here because the answer sought is its return value, where false means
  // the session is over.
  session.engine().input().Press(Key::kEscape);
  EXPECT_FALSE(session.Frame(1.0 / 60.0)) << "the back key ends the session";
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(DesktopSessionTest, AKeyHeldThroughTheOpeningMoveSteersAtItsEndAndTheWheelZooms) {
  GameSession session(HeadlessOptions());
  GameController* gc = StartFromTheKeyboard(session);
  ASSERT_NE(gc, nullptr);
  HxPlayer& player = *gc->run->player;
  // Guards the premise: had the turn already ended, the key would not be held through it and the
  // test would prove nothing about that.
  ASSERT_FALSE(player.IsCameraRotationComplete()) << "the opening move is still running";
  session.engine().input().Press(Key::kW);
  WaitForTheOpeningMove(session, player);
  ASSERT_TRUE(player.IsCameraRotationComplete());
  const Vector3 from = player.transform().position();
  session.RunHeadless(1.0);
  EXPECT_GT(Vector3::Distance(player.transform().position(), from), 2.0f) << "W, held all along, steers";
  session.engine().input().Release(Key::kW);

  const Camera* camera = Camera::Main(session.engine());
  ASSERT_NE(camera, nullptr);
  const float fov = camera->fieldOfView;
  session.engine().input().Scroll(1.0f);
  session.RunHeadless(0.1);
  EXPECT_LT(camera->fieldOfView, fov) << "turned away from the player, the wheel zooms in";
  // Far more than the zoom range, so the view must stop at maxFieldOfView; a single notch might
  // leave it short of the limit.
  session.engine().input().Scroll(-100.0f);
  session.RunHeadless(0.1);
  const PinchZoom* zoom = camera->GetComponent<PinchZoom>();
  ASSERT_NE(zoom, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, zoom->maxFieldOfView) << "within the camera's limits";
}

}  // namespace
}  // namespace wk::app
