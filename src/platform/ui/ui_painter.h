#pragma once
// UiPainter: draws an engine's screen UI through a Painter2D, once per frame, as the renderer's
// UI hook.
//
// Order: the live canvases bottom-up as the event system keeps them (ascending sortOrder, then
// outer before nested, then enabled earlier first), and inside each canvas depth-first: an
// object's graphic, then its children in sibling order, each child's subtree before the next
// child. That is exactly the reverse of the order pointers hit-test in, so what is drawn on top
// is what a press reaches. A canvas placed under another is drawn as its own root, not as part
// of its parent. Inactive objects (and everything below them) and disabled graphics are passed
// over; each object draws its first graphic, the one pointers hit.
//
// Each graphic fills its screen rect in DrawColor() (its colour, its selectable's tint and the
// canvas group alphas above it); a fully transparent one draws nothing.
//   Image     its texture (textureIndex, else the sprite name, looked up in the engine's
//             TextureLibrary) tinted by the colour, or the plain colour when it has none or the
//             texture is missing; preserveAspect fits the texture's proportions, centred.
//             Filled images show only their fill (image_fill.h); a radial fill below 1 draws in
//             the plain colour, since a fan of triangles carries no texture. Sliced and tiled
//             images draw as simple ones.
//   RawImage  its texture (the library index in `texture`) over uvRect, or the plain colour.
//   Text      at fontSize canvas units, so fontSize x the canvas scale factor x the layout scale
//             of the rects above (a scale tween grows the label with its rect) in pixels, with
//             the alignment, its line spacing, and its lines broken at the rect's width unless
//             it overflows horizontally. Best fit uses the largest whole size from
//             bestFitMaxSize down to bestFitMinSize at which the text, so broken, fits its rect,
//             or bestFitMinSize when none does.
//   A focused InputField adds a caret after the end of its text component's last line, drawn
//   over its whole subtree, blinking every kCaretBlinkSeconds of unscaled time.
//
// Steady-state drawing allocates nothing (beyond what the painter itself does).
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/painter_2d.h"

namespace wk {

class Engine;
class GameObject;
class Graphic;
class Image;
class InputField;
class RawImage;
class Text;
class TextureLibrary;
class Texture;

class UiPainter : public UiDrawHook {
 public:
  static constexpr float kCaretBlinkSeconds = 0.5f;

  // Draws `engine`'s UI; the engine must outlive the painter. The engine's event system, which
  // keeps the canvas order, is added on the first draw if it has none.
  explicit UiPainter(Engine& engine) : engine_(engine) {}

  void DrawUi(Painter2D& painter) override;
  // True when a shown, fully opaque image near the top of a canvas (within kCoverDepth levels)
  // fills the whole screen, as a menu's backdrop does.
  bool CoversScreen(Vector2 screen) override;
  static constexpr int kCoverDepth = 3;

 private:
  void DrawTree(GameObject& node);
  bool Covers(GameObject& node, Vector2 screen, int depth) const;
  void DrawGraphic(const Graphic& graphic);
  static TextFlow FlowOf(const Text& text, const Rect& rect);
  void DrawImage(const Image& image, const Rect& rect, Color color);
  void DrawRawImage(const RawImage& image, const Rect& rect, Color color);
  void DrawText(const Text& text, const Rect& rect, Color color);
  void DrawCaret(const InputField& field);
  // The pixel size `text` is drawn at in `rect` under a canvas of `canvasScale`.
  float PixelSize(const Text& text, const Rect& rect, float canvasScale) const;
  int FitSize(const Text& text, const Rect& rect, float pixelsPerUnit) const;
  const Texture* TextureAt(int index) const;

  Engine& engine_;
  // Set for the duration of one DrawUi.
  Painter2D* painter_ = nullptr;
  const TextureLibrary* textures_ = nullptr;
  Vector2 screen_;
  Rect screenRect_;
  float canvasScale_ = 1.0f;
};

}  // namespace wk
