/*
 * Hands one shared RunServices struct to the behaviours of a scene or of a newly instantiated
 * object, and checks that it is complete. The behaviours hold the same struct, so a mode picked
 * later through ChooseMode is seen by them without handing anything out again. Offered is the
 * single search over the modes, used both for choosing one and for the wiring check.
 */
#include "common/run_services.h"

#include <stdexcept>
#include <string>

#include "common/run_mode.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

// With NDEBUG defined the body is empty and a missing service passes silently, so callers cannot
// rely on it to stop them.
void Require([[maybe_unused]] bool present, [[maybe_unused]] std::string_view what) {
#ifndef NDEBUG
  if (!present) throw std::logic_error("run services: no " + std::string(what) + " wired");
#endif
}

const char* KindName(RunModeKind kind) {
  switch (kind) {
    case RunModeKind::kOffline:
      return "offline mode";
    case RunModeKind::kBattles:
      return "battles mode";
    case RunModeKind::kOnline:
      return "online mode";
  }
  return "mode";
}

}  // namespace

bool RunServices::IsOnline() const { return mode && mode->IsOnline(); }
bool RunServices::FillsOpenWorld() const { return mode && mode->FillsOpenWorld(); }

RunMode* RunServices::Offered(RunModeKind kind) const {
  // Empty references are skipped, and if two modes report the same kind the first in the list
  // wins.
  for (const Ref<RunMode>& m : modes) {
    if (m && m->Kind() == kind) return m.get();
  }
  return nullptr;
}

bool RunServices::ChooseMode(RunModeKind kind) {
  RunMode* m = Offered(kind);
  if (!m) return false;
  mode = m;
  return true;
}

void RunServices::CheckWiring() const {
  Require(static_cast<bool>(game), "game flow controller");
  Require(static_cast<bool>(hud), "HUD facade");
  Require(static_cast<bool>(sounds), "sound manager");
  Require(spellCharges != nullptr, "spell charges");
  // Casts 0, 1 and 2 back to kinds, so RunModeKind must stay contiguous from 0 and its count must
  // match.
  for (int k = 0; k < kRunModeKindCount; ++k) {
    Require(Offered(static_cast<RunModeKind>(k)) != nullptr, KindName(static_cast<RunModeKind>(k)));
  }
  // Offering all the modes is not enough: one must already be chosen when this check runs.
  Require(static_cast<bool>(mode), "chosen mode");
}

void CheckRunServices(const RunServices* run) {
  Require(run != nullptr, "run services struct");
  // Still needed after the line above, because in release builds Require returns even for a null
  // `run`.
  if (run) run->CheckWiring();
}

void HandRunServices(GameObject& root, const std::shared_ptr<RunServices>& run) {
  for (RunBehaviour* b : root.GetComponentsInChildren<RunBehaviour>(true)) b->run = run;
}

void HandRunServicesToScene(Engine& engine, const std::shared_ptr<RunServices>& run) {
  for (RunBehaviour* b : engine.FindObjectsOfType<RunBehaviour>(true)) b->run = run;
}

GameObject* InstantiateInRun(const std::shared_ptr<RunServices>& run, const Template& t, Vector3 position,
                             Quaternion rotation, Transform* parent) {
  Engine& engine = Engine::Current();
  GameObject* go = nullptr;
  // Inside one build batch nothing awakes before the services are handed over.
  engine.Build([&] {
    go = engine.Instantiate(t, position, rotation, parent);
    // `go` stays null when nothing was instantiated; the caller then gets null and no services are
    // handed out.
    if (go) HandRunServices(*go, run);
  });
  return go;
}

GameObject* InstantiateInRun(const std::shared_ptr<RunServices>& run, std::string_view path, Vector3 position,
                             Quaternion rotation, Transform* parent) {
  Engine& engine = Engine::Current();
  GameObject* go = nullptr;
  engine.Build([&] {
    go = engine.Instantiate(path, position, rotation, parent);
    if (go) HandRunServices(*go, run);
  });
  return go;
}

}  // namespace wk
