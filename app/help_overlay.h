#pragma once
// The F1 help overlay: a card over everything listing the desktop keys and the gamepad buttons, in
// Chinese. Built on first use in its own canvas, which survives scene reloads; pointers pass
// through it to the game.
#include "platform/scene/game_object.h"

namespace wk::app {

class HelpOverlay {
 public:
  static constexpr int kSortOrder = 100;  // above the HUD and the menu

  explicit HelpOverlay(Engine& engine) : engine_(engine) {}

  void Toggle();
  bool shown() const;
  // The lines on the card.
  static const char* Lines();

 private:
  GameObject& Root();
  Engine& engine_;
  Ref<GameObject> root_;
};

}  // namespace wk::app
