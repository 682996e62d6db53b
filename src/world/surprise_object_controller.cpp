/*
 * Init first draws distinct child indices, then looks up their box components, then gives each box
 * found a random content. Contents may repeat, boxes may not.
 */
#include "world/surprise_object_controller.h"

#include <algorithm>

#include "persistence/controller.h"
#include "platform/math/random.h"
#include "platform/scene/game_object.h"
#include "world/surprise_object.h"

namespace wk {

void SurpriseObjectController::Init() {
  if (surprisesData.empty()) return;
  const std::vector<Transform*>& boxes = transform().children();
  const int n = static_cast<int>(boxes.size());
  std::vector<int> chosen;
  // Five children give 5 / 2 = 2 boxes; none or one gives no box. At most half are taken, so the
  // redraw below still has a free index to find.
  while (static_cast<int>(chosen.size()) < n / 2) {
    int i = Random::Range(0, n);
    while (std::find(chosen.begin(), chosen.end(), i) != chosen.end()) i = Random::Range(0, n);
    chosen.push_back(i);
  }
  std::vector<SurpriseObject*> targets;
  for (int i : chosen) targets.push_back(boxes[static_cast<size_t>(i)]->gameObject().GetComponent<SurpriseObject>());
  for (SurpriseObject* box : targets) {
    const SurpriseData& content =
        surprisesData[static_cast<size_t>(Random::Range(0, static_cast<int>(surprisesData.size())))];
    // A chosen child without the component is skipped and not replaced.
    if (box) box->Init(content);
  }
}

}  // namespace wk
