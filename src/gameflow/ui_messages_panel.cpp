/*
 * Changes the text of the HUD labels and runs the fades of two of them. The message and
 * instructions labels each keep a handle to their running fade, and a new change kills it first so
 * that two animations do not fight over one label. The text is swapped while the label is faded
 * out. The callbacks hold a Ref to the label and test it, since the label may be gone by the time
 * they run.
 */
#include "gameflow/ui_messages_panel.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"

namespace wk {
namespace {
constexpr float kMessageFadeOut = 0.01f;
constexpr float kMessageFadeIn = 0.5f;
constexpr float kInstructionsFade = 0.5f;
constexpr float kInstructionsPause = 2.0f;
}  // namespace

void UIMessagesPanel::Show(const Ref<Text>& label, bool visible) {
  if (label) label->gameObject().SetActive(visible);
}

void UIMessagesPanel::Init() {
  for (const Ref<Text>* label : {&messageText, &helpText, &adShowText, &instructionsText}) {
    if (*label) (*label)->set_text("");
  }
}

void UIMessagesPanel::SetMessageText(const std::string& text) {
  // Setting the text already on the label returns early, so repeated calls do not make it flicker.
  if (!messageText || messageText->text() == text) return;
  messageFade_.Kill();
  Text* label = messageText.get();
  Ref<Text> ref = messageText;
  // The fade-out lasts 0.01 s, so the old text vanishes almost at once, and the new one then takes
  // 0.5 s to appear.
  messageFade_ = Tweens::Fade(*label, 0.0f, kMessageFadeOut).SetEase(Ease::kLinear).OnComplete([this, ref, text] {
    if (!ref) return;
    ref->set_text(text);
    // Storing the fade-in in the same handle lets the next SetMessageText kill it as well.
    messageFade_ = Tweens::Fade(*ref, 1.0f, kMessageFadeIn).SetEase(Ease::kLinear);
  });
}

void UIMessagesPanel::SetHelpText(const std::string& text) {
  if (helpText) helpText->set_text(text);
}

void UIMessagesPanel::SetAdText(const std::string& text) {
  if (adShowText) adShowText->set_text(text);
}

void UIMessagesPanel::SetInstructionsText(const std::string& text) {
  if (!instructionsText || instructionsText->text() == text) return;
  instructionsFade_.Kill();
  Ref<Text> ref = instructionsText;
  // The steps run in turn: 0.5 s fading out, the text swap, 2 s of pause, then 0.5 s fading in,
  // which makes 3 s until the new text is fully visible.
  instructionsFade_ = Tweens::CreateSequence();
  instructionsFade_.Append(Tweens::Fade(*instructionsText, 0.0f, kInstructionsFade).SetEase(Ease::kLinear))
      .AppendCallback([ref, text] {
        if (ref) ref->set_text(text);
      })
      .AppendInterval(kInstructionsPause)
      .Append(Tweens::Fade(*instructionsText, 1.0f, kInstructionsFade).SetEase(Ease::kLinear));
}

void UIMessagesPanel::ShowInstructionsText(const std::string& text) {
  // The object is switched on before the text is set, so the fade plays on an active label.
  Show(instructionsText, true);
  SetInstructionsText(text);
}

void UIMessagesPanel::HideInstructionsText() {
  if (!instructionsText) return;
  // A sequence still running would go on to its own fade-in and work against the hiding.
  instructionsFade_.Kill();
  Ref<Text> ref = instructionsText;
  instructionsFade_ = Tweens::CreateSequence();
  // The object is switched off only after the 0.5 s fade, as doing it at once would cut the fade
  // short.
  instructionsFade_.Append(Tweens::Fade(*instructionsText, 0.0f, kInstructionsFade).SetEase(Ease::kLinear))
      .AppendCallback([ref] { Show(ref, false); });
}

}  // namespace wk
