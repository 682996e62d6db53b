#include "menus/show_items.h"

#include <vector>

#include "platform/scene/game_object.h"

namespace wk {

void ShowItems::Show() {
  const std::vector<Transform*> children = transform().children();  // an enabled child may rearrange them
  for (Transform* child : children) {
    if (!child->gameObject().activeSelf()) child->gameObject().SetActive(true);
  }
}

}  // namespace wk
