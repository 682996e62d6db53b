#pragma once
// A template (what other engines call a prefab): a recipe that builds an object hierarchy.
// Instantiating runs the recipe inside a build batch, so Awake runs after every field is set.
#include <functional>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wk {

class GameObject;

struct Template {
  std::string name;
  Vector3 position;
  Quaternion rotation;
  std::function<void(GameObject& root)> build;
};

}  // namespace wk
