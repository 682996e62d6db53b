/*
 * Turns the quit question into a pause and its answers into a resume or a scene reload. ShowPopup
 * hands both answers to the popup as callbacks, and each of them lifts the pause.
 */
#include "gameflow/game_quit.h"

#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/scene/engine.h"
#include "services/advertising_system.h"
#include "widgets/two_button_popup.h"

namespace wk {

void GameQuit::ShowPopup() {
  AdvertisingSystem::ADShowNative();
  // The answer comes later, so the callbacks hold a Ref and test it instead of relying on this
  // object still being there.
  Ref<GameQuit> self(this);
  if (exitPopup) {
    exitPopup->Init(
        kQuestion,
        [self] {
          if (self) self->YesPressed();
        },
        [self] {
          if (self) self->NoPressed();
        });
  }
  GameController* gc = run ? run->game.get() : nullptr;
  if (gc && !InOnlineRun()) gc->PauseGame(true);
}

// The popup hides itself (and clicks) after either answer.
void GameQuit::NoPressed() {
  if (GameController* gc = run ? run->game.get() : nullptr) gc->PauseGame(false);
}

void GameQuit::YesPressed() {
  AdvertisingSystem::ShowCpVideoAd();
  GameController* gc = run ? run->game.get() : nullptr;
  if (gc) gc->PauseGame(false);
  if (InOnlineRun() && leaveRoom) leaveRoom();
  if (gc) {
    gc->RestartPressed();
  } else {
    engine().scenes().LoadScene(engine().scenes().activeSceneName());
  }
}

}  // namespace wk
