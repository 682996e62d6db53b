#pragma once
// The real gameplay menu (the scene's layout, the HUD and the game flow controller) on a fresh
// installation, with the process-wide state of the menus (the shared tab counter, the shared popup
// callback, the rewarded-video slot, the host's call log) put back to a new process's. Controls are
// reached by their path under the menu root and used the way a player does: a pointer press at
// their centre or a key.
#include <string>
#include <string_view>

#include "menus/bottom_toggle_group.h"
#include "menus/main_page_ui.h"
#include "menus/menu_ui.h"
#include "platform/render/screen.h"
#include "platform/services/host_bridge.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/ad_manager.h"
#include "support/gameplay_fixture.h"
#include "widgets/popup.h"
#include "widgets/two_button_popup.h"

namespace wk::test {

// Runs before the scene is built (a base constructed ahead of the fixture).
struct FreshMenuStatics {
  FreshMenuStatics() { Reset(); }
  ~FreshMenuStatics() { Reset(); }
  static void Reset() {
    BottomToggleGroup::sharedUpdateCount = 0;
    Popup::OkButtonCallback = nullptr;
    AdManager::UnRegisterRewardVideoCompletion();
    HostBridge::ClearCalls();
    Screen::ResetSize();
  }
};

class MenuTest : private FreshMenuStatics, public GamePlayFixture {
 protected:
  static constexpr const char* kPlayArea = "MenuPanel/Pages/page_main/PlayArea/";

  EventSystem& events() { return EventSystem::Of(engine); }

  GameObject* Object(std::string_view path) const {
    Transform* t = menu->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  template <typename T>
  T* Control(std::string_view path) const {
    GameObject* go = Object(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  bool Shown(std::string_view path) const {
    GameObject* go = Object(path);
    return go && go->activeInHierarchy();
  }

  // A press and release at the control's centre, handled by the next frame.
  void Tap(const Selectable& s) {
    Vector2 at = ScreenRectOf(s.gameObject(), ScreenSize()).center();
    events().PointerDown(0, at);
    events().PointerUp(0, at);
    Frames(1);
  }
  void TapPath(std::string_view path) {
    Selectable* s = Control<Selectable>(path);
    ASSERT_NE(s, nullptr) << path;
    Tap(*s);
  }
  void Key(wk::Key k) {
    events().KeyDown(k);
    Frames(1);
  }
  std::string SelectedName() {
    Selectable* s = events().selected();
    return s ? s->gameObject().name() : "";
  }
  enum Tab { kMainTab, kPointsTab, kMagicTab, kUpgradesTab, kSettingsTab, kMoreGamesTab };
  void ShowTab(Tab index) {
    Toggle* tabs[] = {menuUI->mainPageUI->mainToggle.get(),
                      menuUI->mainPageUI->getPointsToggle.get(),
                      menuUI->mainPageUI->magicToggle.get(),
                      Control<Toggle>("MenuPanel/TabBar/UpgradesTab"),
                      Control<Toggle>("MenuPanel/TabBar/SettingsTab"),
                      menuUI->moreGamesToggle.get()};
    Tap(*tabs[index]);
  }

  Popup& popup() { return *menuUI->popup; }
  TwoButtonPopup& question() { return *menuUI->twoButtonPopup; }
  std::string PopupText() { return popup().IsShown() ? popup().messageLabel->text() : ""; }
  std::string QuestionText() { return question().IsPopupActive() ? question().messageLabel->text() : ""; }
};

}  // namespace wk::test
