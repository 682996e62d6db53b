#pragma once
// GameController: the game flow of the gameplay scene. It places the run's creature, keeps the
// run's counters and the game state, routes the on-screen joystick to whoever moves the creature,
// shows every timed message of the HUD, and hands what ends a run to the chosen RunMode (which
// decides how the run goes on). It reaches the HUD, sounds, population and creature through the
// run services (run), never the other way round.
#include <string>
#include <vector>

#include "common/constants.h"
#include "common/run_services.h"
#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/scene/game_object.h"

namespace wk {

class Enemy;
class HxPlayer;
class Joystick;
class Light;
class SoundManager;
class Toggle;
class UIController;

class GameController : public RunBehaviour {
 public:
  // Why the scene is being reloaded; survives the reload.
  static inline RestartType restartType = RestartType::kNone;

  // ---- Set by the scene (optional: a fixture scene may lack them) -----------------------------
  Ref<Joystick> joystick;
  Ref<Light> shadowsLight;
  Ref<Toggle> mapToggle;
  Ref<GameObject> menuUI;      // the menu root (an overlay in this scene)
  Ref<GameObject> gameUI;      // the HUD root
  Ref<GameObject> defaultUI;
  Ref<GameObject> miniMap;
  Ref<GameObject> fullMiniMap;
  Ref<GameObject> arrow;       // pointer effect hidden together with the message label
  Ref<GameObject> magicItemsParent;
  Ref<GameObject> resetBossesRectTransform;
  std::vector<Ref<GameObject>> spawnPoints;
  std::vector<Ref<GameObject>> nearerSpawnPoints;

  Vector2 joystickMultiplier{40.0f, 12.0f};
  float gameOverNormalYPos = 60.0f;
  float gameOverSpecialYPos = 140.0f;

  // ---- Run state -------------------------------------------------------------------------------
  Constants::GameState state = Constants::kGameStateNotStarted;
  bool isUsingControls = false;
  bool isShowingMap = false;
  int collectedCurrency = 0;
  int prevLevel = 0;
  int achLabelShowCount = 0;
  int helpLabelShowCount = 0;
  int lowEnergyShowCount = 0;
  bool isSliderEmptyCalled = false;
  bool isGameStarted = false;
  ReskinGameType CurrentSkin = ReskinGameType::Amberfall;
  float NewEffectYAddValue = 0.0f;
  float ExtraLightIntensity = 0.0f;

  Event<bool> onInitPlayer;  // a player has been placed (argument: online game)
  Event<Vector2> onMove;     // the scaled joystick vector

  // ---- Properties ------------------------------------------------------------------------------
  bool UsingControls() const { return isUsingControls; }
  bool CanInteract() const { return state == Constants::kGameStateStarted; }
  bool HasGameStarted() const { return state != Constants::kGameStateNotStarted; }
  Constants::GameState GameState() const { return state; }

  // ---- Flow ------------------------------------------------------------------------------------
  void PauseGame(bool isPaused);
  void MenuPressed();
  void MapPressed();
  void RestartPressed();
  void HomePressed();
  void LoadLevel(const std::string& name);
  void UpdateData(int val, Constants::EnemyType type, Constants::ExtraType extra);
  void StopJoystickMovement();
  // The shadows light casts soft shadows at high quality and none otherwise.
  void ApplyShadowQuality();
  // Refills the health bar and plays the recharge sound (every enemy kill).
  void RefillEnergy();
  // Forwards a removed enemy to the enemy population.
  void ReduceEnemies(Enemy* enemy);
  // Starts the enemy population (builds its pool and arms its placement timer).
  void CallEnemyGenerator();

  // ---- Messages --------------------------------------------------------------------------------
  void ShowMessage(const std::string& text, float seconds);
  void ShowTipText(const std::string& text, float seconds);
  void ShowAchNotification(const std::string& text, int count);
  void ShowTaskNotification(const std::string& text, int count);
  void ShowTaskText(const std::string& text) { ShowTaskNotification(text, 5); }
  void SliderLessThan20(const std::string& text);
  void RemoveHelpLabel();
  // The call button: the family is called, and the help label says whether help is coming.
  void AskForHelp();
  void ShowStartingMessage();
  void ShowFamilyAlert();
  void ShowBossAlert();
  void ShowSuperBossAlert();
  void ShowEnemyClanAlert();
  void ShowGameWonAlert();
  void ShowTaskComplete();
  void ShowMateAttackText();

  // ---- Endings (the chosen mode decides; these are the steps they share) -----------------------
  // An empty bar: the creature dies (no player is the killer) and the mode is told, once.
  void SliderEmpty();
  // The game-over screen: the run ends, the population stops, the menu opens on its last page.
  void ShowGameOverItems();
  // Back to the menu: the camera goes back to the scene and the scene reloads.
  void GoBackToMainMenu();
  void HideMessageLabel();
  void CancelLowEnergyCalls();

  // ---- Player ----------------------------------------------------------------------------------
  void InitializePlayer();
  void InitializeItems(HxPlayer* newPlayer, bool isOnlineGame);
  // The fly button: the player's high flight on and off.
  void StartFly();
  void EndFly();

  const OperationTable& Operations() const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Scheduled by name.
  void ShowLowEnergyLabel();
  void HideLowEnergyLabel();
  void PauseGameAfterDelay();
  void ShowGameWon();

  Routine LoadingRoutine();
  Routine StartAfterDelay();
  Routine AutoStartRoutine();
  Routine ShowLabel(bool show);
  Routine ShowHelpLabel(bool show);

  void OnJoystickDragStart(Vector2 v);
  void OnJoystickDrag(Vector2 v);
  void OnJoystickDragEnd(Vector2 v);
  void SetState(Constants::GameState s, float timeScale);
  UIController* Hud() const;
  SoundManager* Sounds() const;
  HxPlayer* Player() const;

  std::vector<EventToken> joystickTokens_;
  bool installedHooks_ = false;  // this controller's hooks are the progression facade's
};

}  // namespace wk
