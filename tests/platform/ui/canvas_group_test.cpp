// What canvas groups pass down: the alpha the renderer draws, interaction and raycast blocking.
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui_fixture.h"

namespace wk {
namespace {

class CanvasGroupTest : public test::UiTest {};

TEST_F(CanvasGroupTest, GroupAlphasMultiplyIntoTheDrawnColour) {
  GameObject* panel = Place("panel", {0, 0}, {400, 400});
  GameObject* row = Place("row", {0, 0}, {400, 100}, panel);
  auto* image = Place("icon", {0, 0}, {50, 50}, row)->AddComponent<Image>();
  image->set_color({1, 0, 0, 0.8f});
  auto* outer = panel->AddComponent<CanvasGroup>();
  auto* inner = row->AddComponent<CanvasGroup>();
  outer->set_alpha(0.5f);
  inner->set_alpha(0.5f);
  // 0.8 of the image's own alpha × 0.5 × 0.5 = 0.2; the groups leave the colour channels alone.
  EXPECT_FLOAT_EQ(image->DrawColor().a, 0.2f);
  EXPECT_FLOAT_EQ(image->DrawColor().r, 1.0f);
  inner->ignoreParentGroups = true;
  // The outer group drops out, which leaves 0.8 × 0.5 = 0.4.
  EXPECT_FLOAT_EQ(image->DrawColor().a, 0.4f);
  inner->set_enabled(false);
  // The same number by another route: disabling the inner group removes both its alpha and its
  // ignoreParentGroups, so the outer 0.5 applies again.
  EXPECT_FLOAT_EQ(image->DrawColor().a, 0.4f) << "a disabled group has no effect";
  outer->set_alpha(7.0f);
  // Alpha is clamped when set, so 7 is stored as 1.
  EXPECT_FLOAT_EQ(outer->alpha(), 1.0f);
}

TEST_F(CanvasGroupTest, NonInteractableGroupDisablesItsControlsAndTintsThem) {
  GameObject* panel = Place("panel", {0, 0}, {400, 400});
  auto* b = Widget<Button>("b", {0, 0}, {100, 100}, panel);
  auto* image = b->GetComponent<Image>();
  b->targetGraphic = image;
  // Applies the normal tint to the graphic just assigned, giving the test a known start.
  b->RefreshState();
  EXPECT_EQ(image->tint(), b->colors.normalColor);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->set_interactable(false);
  EXPECT_FALSE(b->IsInteractable());
  // Changing the group retints the button at once, without a frame or another RefreshState.
  EXPECT_EQ(image->tint(), b->colors.disabledColor);
  group->set_interactable(true);
  EXPECT_EQ(image->tint(), b->colors.normalColor);
}

}  // namespace
}  // namespace wk
