#pragma once
// Engine-wide quality settings that the renderer reads every frame.
namespace wk {

class QualitySettings {
 public:
  // 0 = full texture resolution, 1 = half, 2 = quarter.
  static int masterTextureLimit() { return masterTextureLimit_; }
  static void SetMasterTextureLimit(int step) { masterTextureLimit_ = step < 0 ? 0 : (step > 2 ? 2 : step); }
  // Distance from the camera up to which shadows are drawn; 0 draws none.
  static float shadowDistance() { return shadowDistance_; }
  static void SetShadowDistance(float d) { shadowDistance_ = d < 0.0f ? 0.0f : d; }

 private:
  static inline int masterTextureLimit_ = 0;
  static inline float shadowDistance_ = 50.0f;
};

}  // namespace wk
