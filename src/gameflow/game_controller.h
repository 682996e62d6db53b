#pragma once
// GameController: the one controller of the gameplay scene. It starts a run, keeps the run's
// counters, owns the game state, routes the on-screen joystick to whoever moves the player,
// shows every timed message of the HUD and ends the run (offline, in battles mode and online).
#include <string>
#include <vector>

#include "common/constants.h"
#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class Enemy;
class EnemyGenerator;
class HxPlayer;
class Joystick;
class Light;
class SurpriseObjectController;
class SoundManager;

class Toggle;
class UIController;

class GameController : public Behaviour {
 public:
  // The scene's shared instance; a destroyed controller counts as absent.
  static GameController* SharedController();
  // Why the scene is being reloaded; survives the reload.
  static inline RestartType restartType = RestartType::kNone;

  // ---- Set by the scene (all optional) -------------------------------------------------------
  Ref<UIController> uiController;
  Ref<SoundManager> soundManager;
  Ref<Joystick> joystick;
  Ref<Light> shadowsLight;
  Ref<SurpriseObjectController> surpriseObjectController;
  Ref<EnemyGenerator> enemyGenerator;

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
  Ref<HxPlayer> player;
  Constants::GameState state = Constants::kGameStateNotStarted;
  bool isUsingControls = false;
  bool canAttackMate = false;
  bool isShowingMap = false;
  int collectedCurrency = 0;
  int prevLevel = 0;
  int achLabelShowCount = 0;
  int helpLabelShowCount = 0;
  int lowEnergyShowCount = 0;
  bool isSliderEmptyCalled = false;
  bool isOnlineGameDecisionTaken = false;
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
  void UpgradesPressed() { HomePressed(); }
  void LoadLevel(const std::string& name);
  void UpdateData(int val, Constants::EnemyType type, Constants::ExtraType extra);
  void StopJoystickMovement();
  void AdventuresPlayClicked();
  void CheckForMateAttack() { canAttackMate = true; }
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

  // ---- Endings ---------------------------------------------------------------------------------
  void SliderEmpty();
  void ShowGameOverItems();
  void ShowBattlesGameWon();
  void GoBackToMainMenu();
  void StartOnlineGame(bool showMessage);
  void ShowOnlineGameWon();
  void ShowOnlineGameLost();
  void AskForRespawn();
  void OnlineRespawn();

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
  void HideMessageLabel();
  void ShowLowEnergyLabel();
  void HideLowEnergyLabel();
  void PauseGameAfterDelay();
  void SetBossAndClanController();
  void ShowGameOverItemsAndAd();
  void ShowBattlesGameOverItems();
  void ShowBattlesWonAfterDelay();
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
  void CancelLowEnergyCalls();

  std::vector<EventToken> joystickTokens_;
  static inline GameController* sharedInstance_ = nullptr;
  static inline Ref<GameController> sharedRef_;
};

}  // namespace wk
