/*
 * Puts together the gameplay scene in one pass and wires its objects to each other by hand. The
 * variant's data comes first, then the world, the camera and light, the HUD, the menu and the
 * controllers, since each stage takes objects made by earlier ones. The game controller,
 * interface, sounds, enemies and spell charges are then gathered in one shared RunServices record,
 * which the run modes are built from. That record is handed to the scene last, once its fields and
 * the modes are in place.
 */
#include "content/scenes/gameplay_scene.h"

#include "camera_audio/sound_manager.h"
#include "common/run_services.h"
#include "content/creatures/follow_camera_rig.h"
#include "content/enemies/enemy_population.h"
#include "content/sounds/sound_paths.h"
#include "content/sounds/sound_registration.h"
#include "content/ui/hud_builder.h"
#include "content/ui/menu_builder.h"
#include "content/ui/ui_builder.h"
#include "content/variants/variant_records.h"
#include "content/world/food_items.h"
#include "content/world/surprise_boxes.h"
#include "content/world/world_builder.h"
#include "content/world/world_map_picture.h"
#include "enemies/enemy_generator.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "gameflow/ui_messages_panel.h"
#include "menus/firstnum.h"
#include "menus/menu_ui.h"
#include "menus/reskin_editor.h"
#include "menus/show_items.h"
#include "modes/battles_controller.h"
#include "modes/battles_run_mode.h"
#include "modes/offline_run_mode.h"
#include "modes/run_modes.h"
#include "persistence/spell_charges.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mini_map.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "world/surprise_object_controller.h"

namespace wk::content {
namespace {

constexpr int kWorldMapPixels = 256;  // the corner map's picture of the 600-unit world

// The battle levels: the variant record's waves (through the reskin editor) and the battle sounds.
BattlesController* BuildBattles(ReskinEditor& reskin) {
  // The reskin editor receives a plain pointer into this component, not a copy of the waves, so
  // the BattlesController has to stay alive as long as the editor may write through it.
  auto* battles = GameObject::Create("BattlesController")->AddComponent<BattlesController>();
  reskin.battlesWaveGroups = &battles->waveGroups;
  const ResourceRegistry& resources = Engine::Current().resources();
  battles->enemiesInComingClip = resources.Load<AudioClip>(sound_paths::kBattleEnemiesIncoming);
  battles->outOfTimeClip = resources.Load<AudioClip>(sound_paths::kBattleOutOfTime);
  battles->youWonClip = resources.Load<AudioClip>(sound_paths::kBattleYouWon);
  battles->youLostClip = resources.Load<AudioClip>(sound_paths::kBattleYouLost);
  return battles;
}

}  // namespace

void BuildGamePlayScene(const ContentOptions& options) {
  // First, so its values reach every subsystem before anything starts.
  auto* reskin = GameObject::Create("ReskinEditor")->AddComponent<ReskinEditor>();
  reskin->currentSkin = options.variant;
  reskin->data = VariantRecords();

  // The world comes before the boxes and the food because both are placed in it; all three
  // builders get the same seed.
  WorldParts world = BuildWorld(options.seed);
  SurpriseObjectController* surprises = BuildSurpriseBoxes(world, options.seed);
  BuildFoodAndMushrooms(world, options.seed);

  GameObject* camera = GameObject::Create("Main Camera");
  camera->set_tag("MainCamera");
  camera->AddComponent<Camera>();
  // Until a player is placed the camera overlooks the world from the first spawn point.
  Vector3 look = world.spawnPoints.front()->transform().position();
  // The camera stands 14 above and 34 behind the first spawn point along z: a point at (10, 0, 50)
  // puts it at (10, 14, 16). This needs at least one spawn point, since front() on an empty list
  // is undefined.
  camera->transform().SetPosition(look + Vector3{0.0f, 14.0f, -34.0f});
  camera->transform().SetEulerAngles({16.0f, 0.0f, 0.0f});
  EquipFollowCamera(*camera, options.variant);
  GameObject* sun = GameObject::Create("Sun");
  Light* sunLight = sun->AddComponent<Light>();
  sunLight->intensity = 1.1f;
  sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  auto* sounds = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  WireSoundManager(*sounds, Engine::Current().resources());

  GameObject* canvasObject = GameObject::Create("Canvas");
  // The layouts are made for 1280 x 720, and for 720 x 1280 upright, and stay whole at any shape.
  Canvas* uiCanvas = canvasObject->AddComponent<Canvas>();
  uiCanvas->screenMatchMode = CanvasScreenMatchMode::kExpand;
  uiCanvas->portraitReferenceResolution = {720.0f, 1280.0f};
  Transform& canvas = canvasObject->transform();

  HudParts hud = BuildHud(canvas);
  // The corner picture is optional: a mini map object without a MiniMap component is left as it
  // is. Picture and area are both derived from the same world, so that positions on the map match
  // the ground.
  if (auto* corner = hud.miniMap->GetComponent<MiniMap>()) {
    corner->background = WorldMapPicture(world, kWorldMapPixels);
    corner->backgroundArea = WorldMapArea(world);
  }

  // Before the menu: its main page reads the marker when it is created.
  GameObject::Create("Firstnum")->AddComponent<Firstnum>();
  // The HUD has to exist by now, because the menu is built against its GameUI.
  MenuUI* menuUI = BuildMenu(canvas, *hud.gameUI);
  GameObject& menu = menuUI->gameObject();
  menuUI->showItems = Ref<ShowItems>(GameObject::Create("ShowItems")->AddComponent<ShowItems>());

  // The interface controller and the menu both get the mini map object, so the two act on one and
  // the same map.
  auto* ui = GameObject::Create("UIController")->AddComponent<UIController>();
  ui->gameUI = Ref<GameUI>(hud.gameUI);
  ui->messagesPanel = Ref<UIMessagesPanel>(hud.messages);
  ui->menuRoot = Ref<GameObject>(&menu);
  ui->menuUI = Ref<MenuUI>(menuUI);
  ui->mapUIObj = Ref<GameObject>(hud.miniMap);
  menuUI->inGameMiniMap = Ref<GameObject>(hud.miniMap);

  auto* gc = GameObject::Create("GameController")->AddComponent<GameController>();
  gc->joystick = Ref<Joystick>(hud.joystick);
  // Here menuUI and gameUI are references to whole objects, while the UIController's fields of the
  // same names refer to the components on them.
  gc->menuUI = Ref<GameObject>(&menu);
  gc->gameUI = Ref<GameObject>(&hud.gameUI->gameObject());
  gc->miniMap = Ref<GameObject>(hud.miniMap);
  // The button is found by name and may be absent; the reference then stays unset. Renaming the
  // button in the menu would silently drop the link.
  if (Transform* reset = menuUI->gameOverPage->transform().Find("ResetBossesButton")) {
    gc->resetBossesRectTransform = Ref<GameObject>(&reset->gameObject());
  }
  // The editor was created first, but this link can only be made now that the game controller
  // exists.
  reskin->gameController = Ref<GameController>(gc);
  gc->shadowsLight = Ref<Light>(sunLight);
  // The order of the world's list is kept, so the first entry is the point the waiting camera
  // looks over.
  for (GameObject* point : world.spawnPoints) gc->spawnPoints.push_back(Ref<GameObject>(point));

  auto run = std::make_shared<RunServices>();
  run->game = Ref<GameController>(gc);
  run->hud = Ref<UIController>(ui);
  run->sounds = Ref<SoundManager>(sounds);
  run->enemies = Ref<EnemyGenerator>(BuildEnemyPopulation());
  run->spellCharges = std::make_shared<SpellCharges>();
  GameObject* modes = GameObject::Create("RunModes");
  // The modes are built from the record, so its five fields are filled in before this call.
  AddRunModes(*modes, *run);
  // The component is looked up rather than assumed, because AddRunModes decides which modes are
  // there.
  if (auto* offline = modes->GetComponent<OfflineRunMode>()) {
    offline->surpriseObjectController = Ref<SurpriseObjectController>(surprises);
  }
  // The battles object and its link to the reskin editor are made only when the battle mode is
  // offered; otherwise neither exists in the scene.
  if (BattlesRunMode* battlesMode = OfferedBattles(*run)) {
    battlesMode->battles = Ref<BattlesController>(BuildBattles(*reskin));
  }
  // The record is passed as a shared pointer, so it can outlive this function's own hold on it.
  HandRunServicesToScene(Engine::Current(), run);
}

}  // namespace wk::content
