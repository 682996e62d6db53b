#pragma once
// BattleButton: one level of the battles page: its number and its three stars. The stars of a
// level are stored as a plain integer under "battleModeKey" + the level number (battleModeKey3),
// 0 until the level is won, when it becomes 3.
#include <functional>
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace wk {

class Button;
class StarGroup;
class Text;

class BattleButton : public Behaviour {
 public:
  static constexpr const char* battleModeKey = "battleModeKey";

  Ref<Text> levelText;
  std::vector<Ref<StarGroup>> stars;  // the first, second and third star
  int levelNumber = 0;

  // Shows `level`, makes a click of the button on this object (or its first child button) call
  // `onClick(level)`, shows the stars.
  void Init(int level, std::function<void(int)> onClick);
  // Star i (from 1) is filled exactly when the level's stored stars are at least i.
  void UpdateStars();

  static std::string StarsKey(int level);
  static int GetStars(int level);
  // Stored and flushed at once.
  static void SetStars(int level, int starCount);

 protected:
  void OnDestroy() override;

 private:
  Ref<Button> button_;
  EventToken clickToken_ = 0;
};

}  // namespace wk
