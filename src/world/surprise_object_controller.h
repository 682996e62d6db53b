#pragma once
// SurpriseObjectController: its direct children are the candidate surprise boxes; Init fills
// half of them (rounded down), each with a content drawn from surprisesData.
#include <vector>

#include "platform/scene/behaviour.h"
#include "world/surprise_data.h"

namespace wk {

class SurpriseObjectController : public Behaviour {
 public:
  std::vector<SurpriseData> surprisesData;

  // Offline only: n / 2 distinct boxes, in drawing order, each with a uniformly drawn content.
  void Init();
};

}  // namespace wk
