#pragma once
// RunServices: what the parts of one run share, handed to them instead of being looked up. The
// scene recipe fills one struct per scene, hands it to every RunBehaviour it built, and whoever
// instantiates a run object later (the creature, enemies, spells, a giant from a box) hands it on
// with InstantiateInRun. Nothing here is a global: a second scene has its own struct.
//
// Required: game, hud, sounds, spellCharges and an offered mode for every kind the menu can
// choose; debug builds stop at the game flow's start naming what is missing (CheckWiring).
// Optional: enemies (a scene without the open world's population), player (none until placed).
//
//   run->hud->RefillHunger();
//   if (HxPlayer* p = run->player.get()) p->UpdateDamageValue();
//   run->mode->OnPlayerDied();
#include <memory>
#include <string_view>
#include <vector>

#include "common/run_mode_kind.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"

namespace wk {

class Engine;
class EnemyGenerator;
class GameController;
class HxPlayer;
class RunMode;
class SoundManager;
class SpellCharges;
struct Template;
class Transform;
class UIController;

struct RunServices {
  Ref<GameController> game;  // the game flow: state, messages, rewards, placing the creature
  Ref<UIController> hud;     // the HUD facade (bars, buttons, messages, menu panels)
  Ref<SoundManager> sounds;
  Ref<EnemyGenerator> enemies;  // optional: the open world's population
  Ref<HxPlayer> player;         // the run's creature once placed
  std::shared_ptr<SpellCharges> spellCharges;
  // The modes the scene offers (one per kind) and the one chosen; offline until the menu says.
  std::vector<Ref<RunMode>> modes;
  Ref<RunMode> mode;

  // The chosen mode's answers (false without one): see RunMode.
  bool IsOnline() const;
  bool FillsOpenWorld() const;

  // Picks the offered mode of `kind`; false (choice unchanged) when the scene offers none.
  bool ChooseMode(RunModeKind kind);
  RunMode* Offered(RunModeKind kind) const;
  // Debug builds: throws std::logic_error naming the first required service that is missing.
  void CheckWiring() const;
};

// A behaviour that takes part in a run: it holds the run's services (null outside a run, e.g. a
// panel shown in a scene of its own).
class RunBehaviour : public Behaviour {
 public:
  std::shared_ptr<RunServices> run;

  // The chosen mode is an online room (false outside a run).
  bool InOnlineRun() const { return run && run->IsOnline(); }
};

// Debug builds: throws std::logic_error when `run` is null or a required service is missing.
void CheckRunServices(const RunServices* run);
// Hands `run` to every RunBehaviour of `root` and its children, inactive ones too.
void HandRunServices(GameObject& root, const std::shared_ptr<RunServices>& run);
// Debug builds: throws std::logic_error when `run` is null or a required service is missing.
void CheckRunServices(const RunServices* run);
// Hands `run` to every RunBehaviour of the engine's scene (the recipe's last step).
void HandRunServicesToScene(Engine& engine, const std::shared_ptr<RunServices>& run);
// Instantiates `t` and hands it `run` before any of its components awakes.
GameObject* InstantiateInRun(const std::shared_ptr<RunServices>& run, const Template& t, Vector3 position,
                             Quaternion rotation, Transform* parent = nullptr);
// The same for the template registered under a resource path (null when there is none).
GameObject* InstantiateInRun(const std::shared_ptr<RunServices>& run, std::string_view path, Vector3 position,
                             Quaternion rotation, Transform* parent = nullptr);

}  // namespace wk
