#pragma once
// Application and host services as a desktop answers them: quit, open an address, platform,
// persistent data path, internet reachability and keep-awake. Host calls that a phone would
// hand to its operating system are logged to stderr instead.
#include <functional>
#include <string>
#include <vector>

namespace wk {

enum class RuntimePlatform { kLinuxPlayer, kAndroid, kIPhonePlayer };
enum class NetworkReachability { kNotReachable, kReachableViaCarrierDataNetwork, kReachableViaLocalAreaNetwork };

class Application {
 public:
  // Asks the host to end the process after the current frame; preferences are flushed first.
  static void Quit();
  static bool quitRequested() { return quitRequested_; }
  static void ResetQuitRequest() { quitRequested_ = false; }

  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls() { return openedUrls_; }

  static RuntimePlatform platform() { return RuntimePlatform::kLinuxPlayer; }
  static bool isMobilePlatform() { return false; }

  static const std::string& persistentDataPath() { return dataPath_; }
  static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

  static NetworkReachability internetReachability() { return reachability_; }
  static void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

  static void SetKeepScreenAwake(bool awake) { keepAwake_ = awake; }
  static bool keepScreenAwake() { return keepAwake_; }

  // Called before the process quits (the host flushes preferences here).
  static inline std::function<void()> onQuitting;

 private:
  static inline bool quitRequested_ = false;
  static inline std::string dataPath_;
  static inline std::vector<std::string> openedUrls_;
  static inline NetworkReachability reachability_ = NetworkReachability::kReachableViaLocalAreaNetwork;
  static inline bool keepAwake_ = false;
};

}  // namespace wk
