/*
 * Maps scene names to recipes and records which scene to load next; the static functions forward
 * to the current engine's manager.
 */
#include "platform/scene/scene_manager.h"

#include <stdexcept>

#include "platform/scene/engine.h"

namespace wk {

void SceneManager::Register(std::string name, Recipe recipe) { recipes_[std::move(name)] = std::move(recipe); }

bool SceneManager::IsRegistered(std::string_view name) const { return recipes_.find(name) != recipes_.end(); }

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) throw std::invalid_argument("no scene named '" + std::string(name) + "'");
  // An unknown name has thrown by now, leaving an earlier request standing; a valid one replaces
  // it.
  pending_ = std::string(name);
}

void SceneManager::Load(std::string_view name) { Engine::Current().scenes().LoadScene(name); }

const std::string& SceneManager::ActiveSceneName() { return Engine::Current().scenes().activeSceneName(); }

}  // namespace wk
