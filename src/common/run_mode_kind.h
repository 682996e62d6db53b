#pragma once
// The ways to play a run. The menu chooses one; the scene offers a RunMode for each.
namespace wk {

enum class RunModeKind { kOffline = 0, kBattles = 1, kOnline = 2 };
inline constexpr int kRunModeKindCount = 3;

}  // namespace wk
