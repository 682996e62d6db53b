#pragma once
// ReskinEditor: picks the build's variant record and pushes its values into every subsystem at
// creation, before any other component starts. The scene creates it before the rest.
#include <vector>

#include "menus/reskin_data.h"
#include "platform/scene/behaviour.h"

namespace wk {

class GameController;

class ReskinEditor : public Behaviour {
 public:
  ReskinGameType currentSkin = ReskinGameType::Amberfall;
  std::vector<ReskinData> data;
  Ref<GameController> gameController;  // optional
  // Where the battles mode reads its levels; filled here (optional).
  std::vector<WaveGroup>* battlesWaveGroups = nullptr;

  // The record applied, or nullptr when `data` has none for `currentSkin`.
  const ReskinData* applied() const { return applied_; }

  // Applies the record of `currentSkin`; returns false (changing nothing) when there is none.
  bool Apply();

 protected:
  void Awake() override { Apply(); }

 private:
  const ReskinData* applied_ = nullptr;
};

}  // namespace wk
