#pragma once
// Which movement loop the creature plays: its medium decides (in air, on water, on land).
namespace wk {

enum class RunningSoundType { kRunningOnLand = 0, kRunningInAir = 1, kRunningOnWater = 2 };

}  // namespace wk
