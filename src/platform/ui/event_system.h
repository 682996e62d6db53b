#pragma once
// EventSystem: turns the host's pointer, key and text input into UI events, one per engine
// (EventSystem::Of adds it on first use). The host queues input at any time; the queue is handled in order at the
// start of the next frame (OnFrameBegin: after input, before the fixed steps), so UI callbacks such
// as onClick run there, before any Update of that frame.
//
// Pointers are identified by id: negative for mouse buttons (kMousePointerId, -1, the left one), 0
// and up for touches. A mouse stays known after its button goes up (it keeps hovering); a touch is
// forgotten when it lifts. The
// pointer hits the topmost graphic under it: canvases from the highest sortOrder down (on equal
// order a canvas nested in another is above it, otherwise the one enabled later); inside a canvas
// children above their parent and later siblings above earlier ones. Graphics on inactive objects,
// disabled graphics, graphics that are not raycast targets and graphics under a canvas group that
// does not block raycasts are passed over. Delivery of the events follows pointer_handler.h.
// Hovering is re-evaluated every frame, so a control appearing under a still mouse is entered.
//
// Keys (KeyDown): arrows move the selection (selectable.h), Enter submits the selected control. While
// an input field is focused the keys edit it instead: Backspace removes a code point, Enter ends a
// single-line edit, Escape ends the edit; TextInput appends the host's typed text (UTF-8).
//
// Screen positions are pixels from the lower-left corner of the screen, x right, y up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_handler.h"

namespace wk {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class InputField;
class Selectable;

class EventSystem : public EngineSystem {
 public:
  static constexpr int kMousePointerId = -1;

  explicit EventSystem(Engine& engine);
  // The engine's event system, added if it has none.
  static EventSystem& Of(Engine& engine);

  float dragThreshold = 10.0f;      // pixels a press must move before a drag begins
  Ref<Selectable> firstSelected;    // selected by the first arrow key when nothing is

  // Host input.
  void PointerDown(int pointerId, Vector2 screenPosition);
  void PointerMove(int pointerId, Vector2 screenPosition);
  void PointerUp(int pointerId, Vector2 screenPosition);
  void PointerCancel(int pointerId);  // lost (window focus, system gesture): up without a click
  void KeyDown(Key key);
  void TextInput(std::string_view utf8);
  // Handles the queued input now (the frame does this at its start).
  void ProcessEvents();

  // For the host to tell presses on the HUD from presses on the world.
  GameObject* Raycast(Vector2 screenPosition) const;  // the topmost hit graphic's object, or null
  bool IsPointerOverUI(int pointerId) const;          // over a UI graphic as of the last handled input
  bool IsPointerPressedOnUI(int pointerId) const;     // held down after going down on the UI

  // The pointers known as of the last handled input, for game code that steers by pointer outside
  // the UI (camera orbit, pinch zoom): the mouse (kept after its button goes up) and every touch
  // that is down, in the order they first appeared.
  struct PointerState {
    int id = 0;
    Vector2 position;
    bool down = false;
    bool pressedOnUI = false;  // went down on a UI graphic
  };
  std::vector<PointerState> pointerStates() const;

  // Every press, release and loss of a pointer, raised after the UI has handled it, for game code
  // that acts on presses outside the UI (picking objects in the world). `pressedOnUI` tells
  // whether the press went down on a UI graphic; a release or loss reports its press's.
  struct PointerEdge {
    enum class Kind : uint8_t { kDown, kUp, kCancel };
    Kind kind = Kind::kDown;
    int id = 0;
    Vector2 position;
    Vector2 pressPosition;
    bool pressedOnUI = false;
  };
  Event<const PointerEdge&> pointerEdges;

  Selectable* selected() const;
  void SetSelected(Selectable* selectable);
  // The selected control when it is an input field being edited (the host shows its text entry).
  InputField* focusedInputField() const;

  // Canvases register themselves while enabled.
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // The live canvases bottom-up: the order they are drawn in, the reverse of the order pointers
  // test them in. The list is the system's own, refilled by each call.
  const std::vector<Canvas*>& CanvasesInDrawOrder() const;

  void OnFrameBegin() override { ProcessEvents(); }

 private:
  struct Queued {
    enum class Kind : uint8_t { kDown, kMove, kUp, kCancel, kKey, kText } kind;
    int pointerId = 0;
    Vector2 position;
    Key key = Key::kNone;
    std::string text;
  };
  struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 pressPosition;
    bool down = false;
    bool dragging = false;
    bool pressedOnUI = false;
    Ref<GameObject> hit;
    Ref<GameObject> hover;
    Ref<GameObject> press;
    Ref<GameObject> click;
    Ref<GameObject> drag;
  };
  struct SortedCanvas {
    Canvas* canvas;
    int depth;
    size_t order;
  };

  Pointer& PointerFor(int id);
  Pointer* FindPointer(int id);
  const Pointer* FindPointer(int id) const;
  void Down(int id, Vector2 p);
  void Move(int id, Vector2 p);
  void Up(int id, Vector2 p, bool cancelled);
  void HandleKey(Key key);
  void UpdateHover(Pointer& ptr);
  void ReleasePress(Pointer& ptr, GameObject* hitNow, bool cancelled);
  PointerEventData DataFor(const Pointer& ptr, Vector2 delta) const;
  GameObject* RaycastAt(Vector2 p) const;
  void SortCanvasesTopmostFirst() const;
  Graphic* RaycastIn(GameObject& node, Vector2 p, Vector2 screen) const;

  Engine& engine_;
  std::vector<Queued> queue_;
  std::vector<Pointer> pointers_;
  std::vector<Ref<Canvas>> canvases_;
  mutable std::vector<SortedCanvas> sorted_;
  mutable std::vector<Canvas*> drawOrder_;
  Ref<Selectable> selected_;
};

}  // namespace wk
