/*
 * Puts together one run of the game and steps it frame by frame. Boot has to come first: it opens
 * the preference store, adds the engine systems, loads the first scene and creates the helpers the
 * options ask for. Frame lets those helpers act and then advances the engine; RunHeadless calls it
 * in a loop. Report gathers the results while the store is still open, and Shutdown, which the
 * destructor also calls, takes things down in order.
 */
#include "game_session.h"

#include "common/constants.h"
#include "content/content.h"
#include "desktop_controls.h"
#include "enemies/enemy.h"
#include "enemies/enemy_generator.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "persistence/controller.h"
#include "persistence/spell_charges.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/visibility_system.h"
#include "platform/services/application.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/sqlite_prefs_store.h"
#include "platform/ui/image.h"
#include "player/hx_player.h"
#include "services/ad_manager.h"
#include "widgets/hx_slider.h"

namespace wk::app {

namespace {

// Needs run.player to be set, which Report checks first. The bars are read from the HUD's widgets,
// and a bar whose widget is missing is left out of the report instead of being written as zero.
JsonObject PlayerReport(const RunServices& run) {
  HxPlayer& p = *run.player;
  JsonObject o;
  Vector3 pos = p.transform().position();
  o.Add("state", std::string(Constants::Name(p.State())));
  o.AddNumbers("position", {pos.x, pos.y, pos.z});
  if (run.hud && run.hud->gameUI) {
    GameUI& hud = *run.hud->gameUI;
    if (hud.healthSlider) o.Add("health", static_cast<double>(hud.healthSlider->CurrentValue()));
    if (hud.hungerSlider) o.Add("hunger", static_cast<double>(hud.hungerSlider->CurrentValue()));
    if (hud.thirstSlider) o.Add("water", static_cast<double>(hud.thirstSlider->CurrentValue()));
    if (hud.staminaSlider) o.Add("stamina", static_cast<double>(hud.staminaSlider->fillAmount()));
  }
  o.Add("isOnWater", p.isOnWater);
  return o;
}

JsonObject AutopilotReport(const Autopilot& a) {
  JsonObject o;
  o.Add("activity", a.activity());
  o.Add("meals", a.meals());
  o.Add("casts", a.casts());
  o.Add("drinks", a.drinks());
  o.Add("jumps", a.jumps());
  o.Add("doubleRuns", a.doubleRuns());
  o.Add("secondsSwimming", a.secondsSwimming());
  return o;
}

}  // namespace

GameSession::GameSession(const Options& options) : options_(options) {}

GameSession::~GameSession() { Shutdown(); }

void GameSession::Boot() {
  std::filesystem::path dir = ResolveDataDirectory(options_.dataDir);
  // The store is installed before the content and the scene, so whatever they read through
  // PlayerPrefs finds it.
  prefs_ = std::make_unique<SqlitePrefsStore>(dir);
  PlayerPrefs::Install(prefs_.get());
  Application::SetPersistentDataPath(dir.string());
  Application::onQuitting = [] {
    if (PlayerPrefs::installed()) PlayerPrefs::Flush();
  };
  Controller::adManagerInit = [] { AdManager::Init(); };
  Random::InitState(options_.seed);
  ReskinGameType variant = ReskinGameType::Amberfall;
  ParseReskinGameType(options_.variant, variant);
  engine_.AddSystem<PhysicsWorld>();
  controls_ = &engine_.AddSystem<DesktopControls>(engine_);
  VisibilitySystem::Install(engine_);
  content::RegisterContent(engine_, content::ContentOptions{variant, options_.seed});
  engine_.scenes().LoadScene(content::kFirstScene);
  // With --battle the level starts the run; the autopilot only plays it.
  if (options_.autopilot) autopilot_ = std::make_unique<Autopilot>(options_.seed, options_.battle == 0);
  if (options_.battle) battleStart_ = std::make_unique<BattleStart>(options_.battle);
  if (options_.play) playStart_ = std::make_unique<OfflineStart>();
  wallStart_ = std::chrono::steady_clock::now();
}

// The helpers run before engine_.Frame, so the buttons they press have been pressed by the time
// that frame begins. Those that need the run's services are skipped while sceneRun_ has none.
bool GameSession::Frame(double dt) {
  if (battleStart_) {
    if (RunServices* run = sceneRun_.Get(engine_)) {
      battleStart_->Tick(*run);
      battle_.Tick(*run);
    }
  }
  if (autopilot_) autopilot_->Tick(engine_);
  if (playStart_) {
    // Deaths are watched only from the tick in which the start button is pressed; until then
    // playStart_->Tick returns false and the second call is skipped.
    if (RunServices* run = sceneRun_.Get(engine_); run && playStart_->Tick(engine_, *run)) playDeaths_.Tick(engine_, *run);
  }
  engine_.Frame(dt);
  ++frames_;
  return !Application::quitRequested();
}

void GameSession::RunHeadless(double seconds) {
  // Adding 0.5 rounds to the nearest frame: a product of 149.9999 gives 150 frames where plain
  // truncation would give 149.
  const long frames = static_cast<long>(seconds * 60.0 + 0.5);
  for (long i = 0; i < frames; ++i) {
    if (!Frame(1.0 / 60.0) || battle_.backAtMenu()) break;
  }
}

void GameSession::Shutdown() {
  // The store doubles as the sign that Boot has run. Without it there is nothing to take down,
  // which makes a second call, or the destructor after an explicit one, do nothing.
  if (!prefs_) return;
  // The scene goes first: its components may still store values as they end.
  engine_.DestroyAllObjects();
  prefs_->Flush();
  // PlayerPrefs holds a plain pointer to the store, so it must be cleared before prefs_ is reset.
  // The quit hook goes too, as this session's store is ending.
  if (PlayerPrefs::installed()) PlayerPrefs::Install(nullptr);
  Application::onQuitting = nullptr;
  prefs_.reset();
}

// Works without a run under way: the game state is then "none", and the player, currency and
// population fields are left out.
JsonObject GameSession::Report() {
  using Clock = std::chrono::steady_clock;
  double wall = std::chrono::duration<double>(Clock::now() - wallStart_).count();
  JsonObject o;
  RunServices* run = sceneRun_.Get(engine_);
  GameController* gc = run ? run->game.get() : nullptr;
  o.Add("scene", engine_.scenes().activeSceneName());
  o.Add("variant", options_.variant);
  o.Add("mainCharacter", Controller::mainCharacter);
  o.Add("gameState", gc ? std::string(Constants::Name(gc->GameState())) : std::string("none"));
  o.Add("timeScale", static_cast<double>(engine_.time().timeScale));
  o.Add("frames", static_cast<long long>(frames_));
  // Counts each frame as a 60th of a second, so 90 frames give 1.5.
  o.Add("simSeconds", frames_ / 60.0);
  o.Add("wallSeconds", wall);
  if (gc && run->player) o.Add("player", PlayerReport(*run));
  if (gc) o.Add("collectedCurrency", gc->collectedCurrency);
  int alive = 0;
  // The condition adds 1 or 0, so enemies that are dead or free are not counted.
  for (Enemy* e : engine_.FindObjectsOfType<Enemy>()) alive += !e->IsDead() && !e->IsFree();
  o.Add("enemiesAlive", alive);
  if (gc && run->enemies) {
    o.Add("populationCount", run->enemies->totalEnemies);
    o.Add("populationMax", run->enemies->maxEnemies);
  }
  if (autopilot_) o.Add("kills", autopilot_->kills());
  // The autopilot's own watch comes first, then the one for --play. With neither, the pointer is
  // null and no cause of death is reported.
  const DeathWatch* deaths = autopilot_ ? &autopilot_->deaths() : playStart_ ? &playDeaths_ : nullptr;
  if (deaths && !deaths->causeOfDeath().empty()) {
    o.Add("causeOfDeath", deaths->causeOfDeath());
    o.Add("deathAt", deaths->deathAt());
  }
  if (autopilot_) o.Add("autopilot", AutopilotReport(*autopilot_));
  if (battle_.seen()) o.Add("battle", battle_.Report());
  // False after Shutdown has removed the store, and the stored values are then left out.
  if (PlayerPrefs::installed()) {
    JsonObject spells;
    const SpellCharges charges;  // the stored counts, with or without a run
    for (int i = 0; i < kMagicTypeCount; ++i) {
      MagicType t = static_cast<MagicType>(i);
      spells.Add(std::string(MagicTypeName(t)), charges.Count(t));
    }
    o.Add("spells", spells);
    o.Add("points", Controller::GetCurrency());
    o.Add("totalPoints", Controller::GetTotalCurrency());
    o.Add("level", Controller::GetLevel());
  }
  return o;
}

}  // namespace wk::app
