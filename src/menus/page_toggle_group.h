#pragma once
// PageToggleGroup: a plain tab group of pages (no map of its own; a map page still sets the game
// flow controller's map-showing flag).
#include "menus/toggle_tab_group.h"

namespace wk {

class PageToggleGroup : public ToggleTabGroup {};

}  // namespace wk
