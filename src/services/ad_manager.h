#pragma once
// AdManager: the rewarded-video road. Off phones there is no ad network: a video is always
// "available", showing one reports success at once without showing anything, and the caller runs
// its completion listener itself.
#include <functional>

namespace wk {

class AdManager {
 public:
  static void Init();
  static void CacheRewardedVideo();
  static bool IsRewardedVideoAvailable();
  static bool ShowRewardedVideo();
  // One listener at a time: a registration replaces the previous one.
  static void RegisterRewardVideoCompletion(std::function<void()> listener);
  static void UnRegisterRewardVideoCompletion();
  // The ad network reports a video watched to the end: the listener in the slot runs.
  static void OnRewardedVideoCompleted();
  static bool HasCompletionListener() { return static_cast<bool>(RewardedVideoSeenComplete); }

 private:
  static inline std::function<void()> RewardedVideoSeenComplete;
};

}  // namespace wk
