#pragma once
// The game's physics layers. Registered once by the content; code finds them by name.
namespace wk::content {

inline constexpr int kTerrainLayer = 9;
inline constexpr int kEnemyLayer = 10;
inline constexpr int kEnemyDeadLayer = 11;
inline constexpr int kFamilyLayer = 12;
inline constexpr int kRagdollLayer = 13;  // the bones of a fallen enemy
inline constexpr int kCameraBlockLayer = 14;  // triggers that stop the follow camera (tree crowns)
inline constexpr int kWaterLayer = 4;  // the engine's own "Water"

// Names the layers above (and the player's) and sets which pairs never collide.
void RegisterGameLayers();

}  // namespace wk::content
