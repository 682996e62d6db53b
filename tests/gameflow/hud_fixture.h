#pragma once
// The HUD used the way a player uses it: a pointer press (and release) at a button's centre,
// handled by the next frame, and counters on the creature's events. Built on the player fixture,
// so a real creature answers the buttons; the run is under way.
#include <memory>

#include "platform/render/screen.h"
#include "platform/services/host_bridge.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_manager.h"
#include "support/player_fixture.h"

namespace wk::test {

// Calls the host was asked for, and how many were ads of one kind.
inline int HostCalls(const char* method) {
  int n = 0;
  for (const std::string& c : HostBridge::calls()) n += c == method;
  return n;
}

// Counts the raises of an event (safe however long the event outlives the test).
template <typename... A>
std::shared_ptr<int> Count(Event<A...>& e) {
  auto n = std::make_shared<int>(0);
  e.Add([n](A...) { ++*n; });
  return n;
}

struct FreshHudStatics {
  FreshHudStatics() { Reset(); }
  ~FreshHudStatics() { Reset(); }
  static void Reset() {
    HostBridge::ClearCalls();
    Screen::ResetSize();
  }
};

class HudFixture : private FreshHudStatics, public PlayerFixture {
 protected:
  static constexpr int kFinger = 0;

  EventSystem& events() { return EventSystem::Of(engine); }
  Vector2 CentreOf(const Component& c) { return ScreenRectOf(c.gameObject(), ScreenSize()).center(); }

  void Tap(const Component& c) {
    events().PointerDown(kFinger, CentreOf(c));
    events().PointerUp(kFinger, CentreOf(c));
    Frames(1);
  }
  void Press(const Component& c) {
    events().PointerDown(kFinger, CentreOf(c));
    Frames(1);
  }
  void Release(const Component& c) {
    events().PointerUp(kFinger, CentreOf(c));
    Frames(1);
  }
  // A creature on the ground, at rest, free to move.
  void PlaceCreature(ReskinGameType variant = ReskinGameType::Amberfall) {
    Ground();
    ASSERT_NE(SpawnPlayer({0, 0, 0}, variant), nullptr);
    Seconds(0.3);
    AllowMovement();
  }
};

}  // namespace wk::test
