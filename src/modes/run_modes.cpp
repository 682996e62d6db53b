/*
 * Adds the three run modes to one host object as components and offers them in the run services,
 * with offline chosen last, once the list is filled.
 */
#include "modes/run_modes.h"

#include "modes/battles_run_mode.h"
#include "modes/offline_run_mode.h"
#include "modes/online_run_mode.h"
#include "platform/scene/game_object.h"

namespace wk {

void AddRunModes(GameObject& host, RunServices& run) {
  run.modes = {Ref<RunMode>(host.AddComponent<OfflineRunMode>()), Ref<RunMode>(host.AddComponent<BattlesRunMode>()),
               Ref<RunMode>(host.AddComponent<OnlineRunMode>())};
  run.ChooseMode(RunModeKind::kOffline);
}

}  // namespace wk
