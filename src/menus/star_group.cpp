/*
 * Keeps the won state in the filled image's own active flag, which Show sets and IsFilled reads
 * back.
 */
#include "menus/star_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace wk {

void StarGroup::Show(bool filled) {
  if (emptyStar) emptyStar->gameObject().SetActive(true);
  if (filledStar) filledStar->gameObject().SetActive(filled);
}

bool StarGroup::IsFilled() const { return filledStar && filledStar->gameObject().activeSelf(); }

}  // namespace wk
