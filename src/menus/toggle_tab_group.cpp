/*
 * Ties pages to toggles by index. Start subscribes to each child toggle, and a change ends in
 * ApplyPages, which sets the pages from the toggles' current state; UpdatePages adds the hook for
 * derived groups. tokens_ runs parallel to toggles, so both lists must keep their order until
 * OnDestroy.
 */
#include "menus/toggle_tab_group.h"

#include <algorithm>

#include "gameflow/game_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/toggle.h"

namespace wk {
namespace {

bool IsMapPage(const GameObject& page) { return page.name() == "page_map" || page.name() == "map"; }

}  // namespace

void ToggleTabGroup::Start() {
  toggles.clear();
  for (Toggle* t : gameObject().GetComponentsInChildren<Toggle>(true)) toggles.emplace_back(t);
  tokens_.clear();
  for (const Ref<Toggle>& t : toggles) {
    Toggle* toggle = t.get();
    tokens_.push_back(toggle->onValueChanged.Add([this, toggle](bool on) { OnToggleChanged(*toggle, on); }));
  }
  UpdatePages();
}

void ToggleTabGroup::OnDestroy() {
  for (size_t i = 0; i < toggles.size() && i < tokens_.size(); ++i) {
    if (toggles[i]) toggles[i]->onValueChanged.Remove(tokens_[i]);
  }
  tokens_.clear();
}

bool ToggleTabGroup::IsHandOver(const Toggle& toggle) const {
  ToggleGroup* group = toggle.group();
  if (!group) return false;
  // The group turns the old toggle off after the new one is already on.
  return std::any_of(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& other) {
    return other && other.get() != &toggle && other->group() == group && other->isOn();
  });
}

void ToggleTabGroup::OnToggleChanged(const Toggle& toggle, bool on) {
  // Going from tab 0 to tab 1, toggle 1 is already on when toggle 0 reports off: this call only
  // brings the pages in line, and toggle 1's own event plays the click and runs the hook.
  if (!on && IsHandOver(toggle)) {
    ApplyPages();  // the toggle turning on next counts the change
    return;
  }
  PlayButtonClickSound();
  UpdatePages();
}

void ToggleTabGroup::UpdatePages() {
  ApplyPages();
  OnPagesUpdated();
}

void ToggleTabGroup::ApplyPages() {
  const size_t n = std::min(pages.size(), toggles.size());
  for (size_t i = 0; i < n; ++i) {
    GameObject* page = pages[i].get();
    Toggle* toggle = toggles[i].get();
    // An empty slot is skipped without shifting the pairing of the later ones.
    if (!page || !toggle) continue;
    const bool shown = toggle->isOn();
    page->SetActive(shown);
    if (!IsMapPage(*page)) continue;
    if (GameObject* map = FullMap()) map->SetActive(shown);
    if (GameController* gc = run ? run->game.get() : nullptr) gc->isShowingMap = shown;
  }
}

}  // namespace wk
