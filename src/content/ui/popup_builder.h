#pragma once
// The shared message boxes: a dimmed full-screen layer with a card in the middle. Both start hidden.
namespace wk {
class ModalGroup;
class Popup;
class Transform;
class TwoButtonPopup;
}  // namespace wk

namespace wk::content {

// OK ("确定"), and the yes / no pair ("是" / "否") of the yes/no form.
Popup& BuildPopup(Transform& parent, ModalGroup* blocks);
TwoButtonPopup& BuildTwoButtonPopup(Transform& parent, ModalGroup* blocks);

}  // namespace wk::content
