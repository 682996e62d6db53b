#pragma once
// GameQuit: the HUD's quit button and its confirmation. Asking pauses an offline run behind the
// question (online the room plays on); no resumes the run; yes leaves it: the scene reloads and
// opens on the menu (online the room is left first).
#include <functional>

#include "widgets/base_ui_panel.h"

namespace wk {

class TwoButtonPopup;

class GameQuit : public BaseUIPanel {
 public:
  static constexpr const char* kQuestion = "确定要退出游戏吗？";

  Ref<TwoButtonPopup> exitPopup;
  // Leaves the online room; set where online play exists (tested for presence).
  std::function<void()> leaveRoom;

  // The quit button: a native-advertisement chance, then the question.
  void ShowPopup();
  void NoPressed();
  void YesPressed();
};

}  // namespace wk
