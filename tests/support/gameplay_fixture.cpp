/*
 * Builds the gameplay scene behind a registered scene callback and offers helpers to step it and
 * read its labels. Build creates the HUD, menu, controllers and sound manager, links their
 * references, then fills a new services struct and hands it to the whole scene. The raw pointers
 * in the fixture refer to the latest build, so copies a test took before a restart are stale.
 */
#include "support/gameplay_fixture.h"

#include "content/ui/hud_builder.h"
#include "content/ui/menu_builder.h"
#include "content/ui/ui_builder.h"
#include "modes/run_modes.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"

namespace wk::test {

GamePlayFixture::GamePlayFixture() {
  // Static state outlives a test, so anything an earlier test left is cleared before the scene
  // loads.
  GameController::restartType = RestartType::kNone;
  Application::ResetQuitRequest();
  // Built as the active scene so a restart reloads it; a reload rebuilds and re-points the fields.
  engine.scenes().Register(kScene, [this] { Build(); });
  engine.scenes().LoadScene(kScene);
  engine.Frame(0.0);  // loads the scene at the end of the frame
  engine.Frame(0.0);  // every Start runs
}

void GamePlayFixture::Build() {
  {
    GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    content::HudParts parts = content::BuildHud(canvas->transform());
    hud = parts.gameUI;
    messages = parts.messages;
    joystick = parts.joystick;
    menuUI = content::BuildMenu(canvas->transform(), *hud);
    menu = &menuUI->gameObject();
    gameOverPage = menuUI->gameOverPage.get();
    resetBossesButton = &content::FullPanel("ResetBosses", &gameOverPage->transform());
    resetBossesButton->SetActive(false);
    ui = engine.CreateGameObject("UIController")->AddComponent<UIController>();
    ui->gameUI = Ref<GameUI>(hud);
    ui->messagesPanel = Ref<UIMessagesPanel>(messages);
    ui->menuRoot = Ref<GameObject>(menu);
    ui->menuUI = Ref<MenuUI>(menuUI);
    gc = engine.CreateGameObject("GameController")->AddComponent<GameController>();
    gc->joystick = Ref<Joystick>(joystick);
    gc->menuUI = Ref<GameObject>(menu);
    gc->gameUI = Ref<GameObject>(&hud->gameObject());
    gc->resetBossesRectTransform = Ref<GameObject>(resetBossesButton);
    sounds = engine.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
  }
  run = std::make_shared<RunServices>();
  run->game = Ref<GameController>(gc);
  run->hud = Ref<UIController>(ui);
  run->sounds = Ref<SoundManager>(sounds);
  run->spellCharges = std::make_shared<SpellCharges>();
  AddRunModes(*engine.CreateGameObject("RunModes"), *run);
  // Comes last so that it reaches the objects built above; objects created later need JoinRun.
  HandRunServicesToScene(engine, run);
}

void GamePlayFixture::JoinRun(GameObject& go) { HandRunServices(go, run); }

// A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
void GamePlayFixture::ChooseMode(RunModeKind kind) { ASSERT_TRUE(run->ChooseMode(kind)); }

GamePlayFixture::~GamePlayFixture() { Application::ResetQuitRequest(); }

void GamePlayFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
}

// Adding 0.5 rounds to the nearest frame: 0.02 s is 1.2 frames, so one frame runs.
void GamePlayFixture::Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

bool GamePlayFixture::MessageShown() const { return messages->messageText->gameObject().activeSelf(); }

std::string GamePlayFixture::VisibleMessage() const { return MessageShown() ? messages->messageText->text() : ""; }

std::string GamePlayFixture::VisibleHelp() const {
  return messages->helpText->gameObject().activeSelf() ? messages->helpText->text() : "";
}

}  // namespace wk::test
