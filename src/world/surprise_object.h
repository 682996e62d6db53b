#pragma once
// SurpriseObject: a question-mark box. Given a content it shows itself, stands on the terrain
// below and waits; the creature walking into it opens it once: hunger refilled or drained, a
// nymph with free points, a giant enemy, or a free spell charge.
#include <optional>

#include "common/run_services.h"
#include "platform/scene/behaviour.h"
#include "world/surprise_data.h"

namespace wk {

class SurpriseObject : public RunBehaviour {
 public:
  static constexpr int kNotificationCount = 20;

  bool isCollected = false;
  std::optional<SurpriseData> data;

  // Sets the content and shows the box (activating it).
  void Init(const SurpriseData& content);
  void Collect();

 protected:
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void StandOnTerrain();
  void Open();
  GameObject* CreateAtBox(const std::string& path);
};

}  // namespace wk
