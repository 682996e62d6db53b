/*
 * Draws the UI canvas by canvas, walking the object trees so that parents lie beneath their
 * children and later siblings lie on top. DrawUi stores the painter, texture library, screen size
 * and canvas scale in members that the drawing methods read, so those work only while it runs.
 * DrawGraphic drops what cannot be seen and passes the rest on by type. Text and caret both take
 * their size from PixelSize, so they agree. CoversScreen walks the same trees without drawing,
 * looking for an opaque image that fills the screen.
 */
#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/texture_library.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wk {
namespace {

constexpr Rect kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

TextAlign AlignOf(TextAnchor a) {
  static constexpr TextAlign kAlign[] = {
      TextAlign::kUpperLeft,  TextAlign::kUpperCenter,  TextAlign::kUpperRight,
      TextAlign::kMiddleLeft, TextAlign::kMiddleCenter, TextAlign::kMiddleRight,
      TextAlign::kLowerLeft,  TextAlign::kLowerCenter,  TextAlign::kLowerRight,
  };
  const auto i = static_cast<size_t>(a);
  return i < std::size(kAlign) ? kAlign[i] : TextAlign::kUpperLeft;
}

// Anchors count along rows of three, in the same order as the table in AlignOf: 5 gives column 2
// and row 1, the middle right.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Strict comparisons, so rects that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The largest rect of `aspect` (width / height) inside `r`, centred.
Rect FitAspect(const Rect& r, float aspect) {
  // A 200 x 100 rect with aspect 1 is too wide: the result is 100 x 100, moved right by 50.
  // Otherwise the full width is kept and the height shrinks.
  if (r.width > r.height * aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// The vertical scale layout applies to an object's rect: its own local scale and that of each
// RectTransform above it, up to its canvas (rect_transform.h).
float LayoutScale(const GameObject& go) {
  float s = 1.0f;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    // Stops before counting the canvas object's own scale; PixelSize multiplies by the canvas
    // factor separately.
    if (o.GetComponent<Canvas>()) break;
    // The absolute value keeps a mirrored object from giving a negative text size.
    if (o.GetComponent<RectTransform>()) s *= std::fabs(t->localScale().y);
  }
  return s;
}

// Text ending in a newline gives an empty view, which puts the caret at the start of the new line.
std::string_view LastLine(std::string_view s) {
  const size_t nl = s.rfind('\n');
  return nl == std::string_view::npos ? s : s.substr(nl + 1);
}

}  // namespace

void UiPainter::DrawUi(Painter2D& painter) {
  painter_ = &painter;
  textures_ = TextureLibrary::Find(engine_);
  screen_ = painter.screenSize();
  screenRect_ = {0.0f, 0.0f, screen_.x, screen_.y};
  for (Canvas* canvas : EventSystem::Of(engine_).CanvasesInDrawOrder()) {
    // Set before the walk, because DrawText reads it for the text under this canvas.
    canvasScale_ = canvas->ScaleFactor(screen_);
    DrawTree(canvas->gameObject());
  }
  // Both pointers are borrowed for this call, so they are not kept past it.
  painter_ = nullptr;
  textures_ = nullptr;
}

bool UiPainter::CoversScreen(Vector2 screen) {
  for (Canvas* canvas : EventSystem::Of(engine_).CanvasesInDrawOrder()) {
    if (Covers(canvas->gameObject(), screen, 0)) return true;
  }
  return false;
}

bool UiPainter::Covers(GameObject& node, Vector2 screen, int depth) const {
  if (!node.activeInHierarchy() || node.IsDestroying()) return false;
  // Only a plain colour image counts: a texture may have transparent pixels and a filled image may
  // be drawn in part.
  if (const auto* image = node.GetComponent<Image>(); image && image->enabled() && image->textureIndex() < 0 &&
                                                      image->sprite().empty() && image->type() != ImageType::kFilled) {
    const Rect r = image->ScreenRect(screen);
    if (image->DrawColor().a >= 1.0f && r.x <= 0.0f && r.y <= 0.0f && r.xMax() >= screen.x && r.yMax() >= screen.y) {
      return true;
    }
  }
  // The depth limit bounds the cost of the search. A cover lying deeper is missed, so false means
  // that none was found, not that there is none.
  if (depth >= kCoverDepth) return false;
  for (Transform* child : node.transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.GetComponent<Canvas>() && Covers(go, screen, depth + 1)) return true;
  }
  return false;
}

// The forward twin of EventSystem::RaycastIn: keep the two walking the same objects.
void UiPainter::DrawTree(GameObject& node) {
  if (!node.activeInHierarchy() || node.IsDestroying()) return;
  if (const Graphic* g = node.GetComponent<Graphic>(); g && g->enabled()) DrawGraphic(*g);
  for (Transform* child : node.transform().children()) {
    GameObject& go = child->gameObject();
    if (go.GetComponent<Canvas>()) continue;  // a root of its own
    DrawTree(go);
  }
  // Drawn after the children, so the caret lies over the field's text when that text is a child of
  // the field.
  if (const InputField* field = node.GetComponent<InputField>(); field && field->enabled() && field->isFocused()) {
    DrawCaret(*field);
  }
}

void UiPainter::DrawGraphic(const Graphic& graphic) {
  const Color color = graphic.DrawColor();
  if (color.a <= 0.0f) return;
  const Rect rect = graphic.ScreenRect(screen_);
  // Skips this graphic alone; DrawTree still visits its children, which may reach outside their
  // parent's rect.
  if (rect.width <= 0.0f || rect.height <= 0.0f || !Overlaps(rect, screenRect_)) return;
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    DrawImage(*image, rect, color);
  } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
    DrawRawImage(*raw, rect, color);
  } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    DrawText(*text, rect, color);
  }
}

const Texture* UiPainter::TextureAt(int index) const {
  return textures_ && index >= 0 ? textures_->Get(index).get() : nullptr;
}

void UiPainter::DrawImage(const Image& image, const Rect& rect, Color color) {
  const Texture* texture = nullptr;
  // An index takes precedence over a sprite name. If neither yields a texture, the image is drawn
  // as a plain coloured rect.
  if (image.textureIndex() >= 0) {
    texture = TextureAt(image.textureIndex());
  } else if (textures_ && !image.sprite().empty()) {
    texture = textures_->Get(std::string_view(image.sprite())).get();
  }
  Rect r = rect;
  if (texture && image.preserveAspect && texture->height() > 0) {
    r = FitAspect(rect, static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
  }
  // A filled image at 1 or more looks the same as a whole one and takes the simpler path.
  const bool partial = image.type() == ImageType::kFilled && image.fillAmount() < 1.0f;
  if (!partial) {
    texture ? painter_->DrawTexture(r, *texture, color, kWholeTexture) : painter_->FillRect(r, color);
    return;
  }
  if (image.fillAmount() <= 0.0f) return;
  const FillMethod method = image.fillMethod();
  if (method == FillMethod::kHorizontal || method == FillMethod::kVertical) {
    const LinearFill f = FillLinear(r, kWholeTexture, method, image.fillOrigin, image.fillAmount());
    texture ? painter_->DrawTexture(f.rect, *texture, color, f.uv) : painter_->FillRect(f.rect, color);
    return;
  }
  const RadialFill f = FillRadial(r, method, image.fillOrigin, image.fillClockwise, image.fillAmount());
  // The edge points form a fan around the pivot, so 4 points give 3 triangles and fewer than 2
  // give none. FillQuad takes four corners, so the last one is repeated to make a triangle.
  for (int i = 0; i + 1 < f.edgeCount; ++i) {
    const Vector2 triangle[4] = {f.pivot, f.edge[i], f.edge[i + 1], f.edge[i + 1]};
    painter_->FillQuad(triangle, color);
  }
}

void UiPainter::DrawRawImage(const RawImage& image, const Rect& rect, Color color) {
  if (const Texture* texture = TextureAt(image.texture)) {
    painter_->DrawTexture(rect, *texture, color, image.uvRect);
  } else {
    painter_->FillRect(rect, color);
  }
}

// Drawing and FitSize both take their flow from here, so text is measured with the same wrapping
// and line spacing it is drawn with.
TextFlow UiPainter::FlowOf(const Text& text, const Rect& rect) {
  TextFlow flow;
  if (text.horizontalOverflow == HorizontalWrapMode::kWrap) flow.wrapWidth = rect.width;
  flow.lineSpacing = text.lineSpacing;
  return flow;
}

void UiPainter::DrawText(const Text& text, const Rect& rect, Color color) {
  if (text.text().empty()) return;
  const float pixelSize = PixelSize(text, rect, canvasScale_);
  if (pixelSize <= 0.0f) return;
  painter_->DrawText(text.text(), rect, pixelSize, color, AlignOf(text.alignment()), FlowOf(text, rect));
}

float UiPainter::PixelSize(const Text& text, const Rect& rect, float canvasScale) const {
  // Turns font units into screen pixels: size 20 with a canvas scale of 1.5 and a layout scale of
  // 2 gives 60. The rect must be in screen pixels too, as FitSize compares measured text with it.
  const float pixelsPerUnit = canvasScale * LayoutScale(text.gameObject());
  const int size = text.resizeTextForBestFit() ? FitSize(text, rect, pixelsPerUnit) : text.fontSize();
  return static_cast<float>(size) * pixelsPerUnit;
}

// A binary search: measured text grows with its size, and a HUD re-fits its labels every frame.
int UiPainter::FitSize(const Text& text, const Rect& rect, float pixelsPerUnit) const {
  constexpr float kSlack = 0.5f;  // rounding in the painter's layout
  const int smallest = std::max(1, text.bestFitMinSize);
  // Raising the upper bound to the lower one keeps the range from being empty when the two
  // settings are crossed.
  const int largest = std::max(smallest, text.bestFitMaxSize);
  const TextFlow flow = FlowOf(text, rect);
  auto fits = [&](int size) {
    const Vector2 m = painter_->MeasureText(text.text(), static_cast<float>(size) * pixelsPerUnit, flow);
    return m.x <= rect.width + kSlack && m.y <= rect.height + kSlack;
  };
  // If no size fits, the smallest is returned and the text overflows.
  int best = smallest;
  // For sizes 10 to 40 where 18 is the largest that fits, the search tries 25, 17, 21, 19 and 18:
  // five measurements instead of up to 31.
  for (int lo = smallest, hi = largest; lo <= hi;) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

void UiPainter::DrawCaret(const InputField& field) {
  // Shown in the first half of each blink period and hidden in the second. Unscaled time keeps it
  // blinking while scaled time stands still.
  if (std::fmod(engine_.time().unscaledTime, 2.0 * kCaretBlinkSeconds) >= kCaretBlinkSeconds) return;
  const Text* text = field.textComponent.get();
  if (!text || text->IsDestroying() || !text->gameObject().activeInHierarchy()) return;
  const Color color = text->DrawColor();
  if (color.a <= 0.0f) return;
  const Rect box = text->ScreenRect(screen_);
  const Canvas* canvas = text->canvas();
  // Uses the scale of the text's own canvas, which need not be the one being walked.
  const float px = PixelSize(*text, box, canvas ? canvas->ScaleFactor(screen_) : 1.0f);
  if (px <= 0.0f) return;

  const std::string_view all = text->text();
  const Vector2 last = painter_->MeasureText(LastLine(all), px);
  // An empty line may measure as zero high; the pixel size then stands in so that the caret is
  // still visible.
  const float lineHeight = last.y > 0.0f ? last.y : px;
  const float blockHeight = std::max(all.empty() ? lineHeight : painter_->MeasureText(all, px).y, lineHeight);
  const TextAnchor a = text->alignment();
  // Y grows upwards. For a box from 100 to 160 and a block 40 high, the top is 160 for upper, 140
  // for lower and 150 for middle, where the block spans 110 to 150.
  const float top = Row(a) == 0   ? box.yMax()
                    : Row(a) == 2 ? box.y + blockHeight
                                  : box.y + (box.height + blockHeight) * 0.5f;
  const float width = std::max(1.0f, std::round(px * 0.07f));
  // X is the right end of the last line. When centred in a box 100 wide, a line of 40 ends at (100
  // + 40) / 2 = 70 from the left edge.
  float x = Column(a) == 0 ? box.x + last.x : Column(a) == 2 ? box.xMax() : box.x + (box.width + last.x) * 0.5f;
  if (Column(a) == 2) x -= width;  // stays inside the box where the text ends at its edge
  // The rect starts at the bottom of the block and is one line high, so the caret stands beside
  // the last line.
  painter_->FillRect({x, top - blockHeight, width, lineHeight}, color);
}

}  // namespace wk
