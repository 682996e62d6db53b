/*
 * Sets up a paused scene with four battle levels and gives tests short ways to start a level, look
 * at its wave and press the menu's buttons. The constructor fills the scene once and registers a
 * builder that fills it again on a later load; both go through AddBattles, which points `battles`
 * at the new controller. Start, Press and PressLevel each run a frame after acting, while the
 * query helpers and KillAll run none.
 */
#include "modes/battles_fixture.h"

#include "camera_audio/hx_camera.h"
#include "content/enemies/enemy_templates.h"
#include "menus/battle_button.h"
#include "menus/battle_items.h"
#include "modes/battles_run_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"

namespace wk::test {
namespace {

std::shared_ptr<AudioClip> Silence(const std::string& name) {
  return AudioClip::Create(name, 100, 1, std::vector<float>(1000));  // 10 s
}

// The nesting is waves, then the entries of one wave, then path and count: {{{wolf, 2}}, {{wolf,
// 1}}} makes two waves of one entry each, {{{croc, 1}, {wolf, 1}}} one wave of two entries.
WaveGroup Level(std::vector<std::vector<EnemyData>> waves) {
  WaveGroup g;
  for (auto& w : waves) g.waves.push_back(WaveData{std::move(w)});
  return g;
}

}  // namespace

BattlesFixture::BattlesFixture()
    : incoming(Silence("incoming")), outOfTime(Silence("outOfTime")), won(Silence("won")), lost(Silence("lost")) {
  // The fixed seed makes draws from Random repeat from run to run.
  Random::InitState(7);
  arenaMusic = Silence("arena");
  engine.resources().RegisterAsset<AudioClip>(BattlesController::kArenaMusicPath, arenaMusic);
  gc->spawnPoints = {Ref<GameObject>(SpawnPoint({0.0f, 0.0f, 0.0f}))};
  AddBattles();
  // Runs when kScene is loaded, so `openingCameraOnReload` counts as the test has set it by then.
  engine.scenes().Register(kScene, [this] {
    Build();
    Ground(0.0f);
    gc->spawnPoints = {Ref<GameObject>(SpawnPoint({0.0f, 0.0f, 0.0f}))};
    AddBattles();
    if (openingCameraOnReload) AddOpeningCamera();
  });
  Frames(2);  // a physics step: the scene's start-up (its auto-start check) is over
  menu->SetActive(true);
  gc->PauseGame(true);
  Frames(1);
}

BattlesController* BattlesFixture::AddBattles() {
  battles = engine.CreateGameObject("BattlesController")->AddComponent<BattlesController>();
  JoinRun(battles->gameObject());
  OfferedBattles(*run)->battles = Ref<BattlesController>(battles);
  const std::string wolf = content::EnemyTemplatePath(kWolf), croc = content::EnemyTemplatePath(kCroc);
  battles->waveGroups = {
      Level({{{wolf, 2}}, {{wolf, 1}}}),
      Level({{{wolf, 8}}}),
      Level({}),
      Level({{{croc, 1}, {wolf, 1}}}),
  };
  battles->enemiesInComingClip = incoming;
  battles->outOfTimeClip = outOfTime;
  battles->youWonClip = won;
  battles->youLostClip = lost;
  return battles;
}

HxCamera* BattlesFixture::AddOpeningCamera() {
  GameObject* go = engine.CreateGameObject("Main Camera");
  go->set_tag("MainCamera");
  go->AddComponent<Camera>();
  auto* camera = go->AddComponent<HxCamera>();
  camera->startingLocalPos = {0.0f, 60.0f, -400.0f};  // far: the opening takes its time
  camera->targetPos = {0.0f, 3.0f, -6.0f};
  JoinRun(*go);
  camera->RegisterForPlayerInitEvent();
  return camera;
}

void BattlesFixture::Start(int level) {
  // A refused level ends only this helper; the calling test carries on.
  ASSERT_TRUE(battles->Init(level));
  player = run->player.get();
  Frames(1);
}

std::vector<Enemy*> BattlesFixture::WaveEnemies() const {
  std::vector<Enemy*> out;
  for (Enemy* e : engine.FindObjectsOfType<Enemy>(true)) {
    if (e->isColliderTriggerEnemy) out.push_back(e);
  }
  return out;
}

std::vector<Enemy*> BattlesFixture::LivingWaveEnemies() const {
  std::vector<Enemy*> out;
  for (Enemy* e : WaveEnemies()) {
    if (!e->IsDead()) out.push_back(e);
  }
  return out;
}

void BattlesFixture::KillAll() {
  // LivingWaveEnemies returns its own list, so a kill cannot disturb the loop. A wave that comes
  // later is not touched: level 1 needs one KillAll for each of its two waves.
  for (Enemy* e : LivingWaveEnemies()) Kill(e);
}

bool BattlesFixture::Playing(const Clip& clip) const {
  for (AudioSource* s : engine.FindObjectsOfType<AudioSource>()) {
    // A source that still holds the clip but has stopped does not count.
    if (s->clip() == clip && s->isPlaying()) return true;
  }
  return false;
}

std::string BattlesFixture::CountdownShown() const {
  // A missing label, a hidden one and an empty one all give "".
  Text* t = hud->timeText.get();
  return t && t->gameObject().activeInHierarchy() ? t->text() : "";
}

}  // namespace wk::test

namespace wk::test {

void BattlesFixture::Press(const std::string& path) {
  Transform* t = menu->transform().Find(path);
  ASSERT_NE(t, nullptr) << path;
  Button* b = t->gameObject().GetComponent<Button>();
  ASSERT_NE(b, nullptr) << path;
  b->Press();
  Frames(1);
}

void BattlesFixture::PressLevel(int level) {
  for (BattleButton* b : engine.FindObjectsOfType<BattleButton>()) {
    if (b->levelNumber != level) continue;
    b->gameObject().GetComponentInChildren<Button>()->Press();
    Frames(1);
    return;
  }
  ADD_FAILURE() << "no button for level " << level;
}

}  // namespace wk::test
