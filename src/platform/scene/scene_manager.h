#pragma once
// Scene recipes registered by name. Loading is deferred to the end of the frame: every object
// not kept across loads is destroyed, then the recipe builds the new scene in one build batch.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/events/event.h"

namespace wk {

class SceneManager {
 public:
  using Recipe = std::function<void()>;

  void Register(std::string name, Recipe recipe);
  bool IsRegistered(std::string_view name) const;
  // Throws std::invalid_argument for a scene that was never registered.
  void LoadScene(std::string_view name);
  const std::string& activeSceneName() const { return active_; }
  // The scene that was active before the last load ("" before the second load), for a scene of
  // its own that returns to where it was entered from.
  const std::string& previousSceneName() const { return previous_; }
  bool hasPendingLoad() const { return !pending_.empty(); }
  int loadCount() const { return loadCount_; }

  Event<const std::string&> sceneLoaded;

  // Static access for game code.
  static void Load(std::string_view name);
  static const std::string& ActiveSceneName();

 private:
  friend class Engine;
  std::map<std::string, Recipe, std::less<>> recipes_;
  std::string active_;
  std::string previous_;
  std::string pending_;
  int loadCount_ = 0;
};

}  // namespace wk
