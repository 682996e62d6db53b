#include "services/ad_manager.h"

#include "platform/services/application.h"

namespace wk {

// The desktop has no ad network to start or fetch from.
void AdManager::Init() { CacheRewardedVideo(); }
void AdManager::CacheRewardedVideo() {}
bool AdManager::IsRewardedVideoAvailable() { return !Application::isMobilePlatform(); }
bool AdManager::ShowRewardedVideo() { return !Application::isMobilePlatform(); }

void AdManager::RegisterRewardVideoCompletion(std::function<void()> listener) {
  RewardedVideoSeenComplete = nullptr;
  RewardedVideoSeenComplete = std::move(listener);
}

void AdManager::UnRegisterRewardVideoCompletion() { RewardedVideoSeenComplete = nullptr; }

void AdManager::OnRewardedVideoCompleted() {
  if (!RewardedVideoSeenComplete) return;
  auto listener = RewardedVideoSeenComplete;  // the listener may unregister itself
  listener();
}

}  // namespace wk
