#pragma once
// UIMessagesPanel: the HUD's four text labels. The message label fades in every new text; the
// instructions label (the current quest's title) fades out, waits and fades back in; the help and
// advertisement labels change at once. Showing and hiding switch a label's object on and off.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/ui/tween.h"

namespace wk {

class Popup;
class Text;

class UIMessagesPanel : public Behaviour {
 public:
  Ref<Text> messageText;
  Ref<Text> helpText;
  Ref<Text> adShowText;
  Ref<Text> instructionsText;
  Ref<Popup> familyAskPopup;

  // All four labels become empty.
  void Init();

  void SetMessageText(const std::string& text);
  void ShowMessageText() { Show(messageText, true); }
  void HideMessageText() { Show(messageText, false); }
  void SetHelpText(const std::string& text);
  void ShowHelpText() { Show(helpText, true); }
  void HideHelpText() { Show(helpText, false); }
  void SetAdText(const std::string& text);
  void ShowAdText() { Show(adShowText, true); }
  void HideAdText() { Show(adShowText, false); }
  void SetInstructionsText(const std::string& text);
  void ShowInstructionsText(const std::string& text);
  void HideInstructionsText();

 private:
  static void Show(const Ref<Text>& label, bool visible);
  Tween messageFade_;
  Sequence instructionsFade_;
};

}  // namespace wk
