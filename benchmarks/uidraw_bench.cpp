// Cost of drawing the screen UI: the UiPainter walking a HUD-sized tree (60 images, 20 texts in
// nested panels, bars, sprites, a radial cooldown, a faded group) and emitting its draw calls
// into a recording painter, beside a plain loop issuing the very same calls into the same
// painter (what any UI drawer must pay to hand its quads over). The ratio is the walk's price.
// allocsPerFrame counts the allocations of a drawn frame once the first has run (0 expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/painter_2d.h"
#include "platform/render/texture_library.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_painter.h"
#include "support/ratio_main.h"

// GCC 12 takes the replaced pair below for a mismatch wherever it inlines both (it is not one).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of the process, so the run can show that drawing a frame allocates nothing.
std::atomic<long> gAllocations{0};

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace wk;

struct Call {
  enum class Kind { kRect, kQuad, kTexture, kText, kMeasure } kind;
  Rect rect;
  Vector2 corners[4];
  const Texture* texture = nullptr;
  Rect uv;
  std::string_view text;
  float pixelSize = 0.0f;
  Color color;
  TextAlign align = TextAlign::kUpperLeft;
};

// Keeps every call in storage reserved up front, so neither side pays for allocation.
class RecordingPainter : public Painter2D {
 public:
  std::vector<Call> calls;
  RecordingPainter() { calls.reserve(4096); }

  Vector2 screenSize() const override { return {1280.0f, 720.0f}; }
  void FillRect(const Rect& r, Color c) override { calls.push_back({Call::Kind::kRect, r, {}, nullptr, {}, {}, 0, c}); }
  void FillQuad(const Vector2 q[4], Color c) override {
    calls.push_back({Call::Kind::kQuad, {}, {q[0], q[1], q[2], q[3]}, nullptr, {}, {}, 0, c});
  }
  void DrawTexture(const Rect& r, const Texture& t, Color c, const Rect& uv) override {
    calls.push_back({Call::Kind::kTexture, r, {}, &t, uv, {}, 0, c});
  }
  void DrawText(std::string_view s, const Rect& box, float px, Color c, TextAlign a, const TextFlow& = {}) override {
    calls.push_back({Call::Kind::kText, box, {}, nullptr, {}, s, px, c, a});
  }
  Vector2 MeasureText(std::string_view s, float px, const TextFlow& = {}) override {
    calls.push_back({Call::Kind::kMeasure, {}, {}, nullptr, {}, s, px, {}});
    return {static_cast<float>(s.size()) * px * 0.2f, px};
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
};

GameObject* Panel(Engine& e, Transform& parent, Vector2 at, Vector2 size) {
  GameObject* go = e.CreateGameObject("panel", &parent);
  RectTransform& rt = RectTransform::Of(*go);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.set_pivot({0, 0});
  rt.set_anchoredPosition(at);
  rt.set_sizeDelta(size);
  return go;
}

Image* AddImage(Engine& e, Transform& parent, Vector2 at, Vector2 size, Color c) {
  Image* image = Panel(e, parent, at, size)->AddComponent<Image>();
  image->set_color(c);
  return image;
}

Text* AddText(Engine& e, Transform& parent, Vector2 at, Vector2 size, const char* s, int fontSize) {
  Text* t = Panel(e, parent, at, size)->AddComponent<Text>();
  t->set_text(s);
  t->set_fontSize(fontSize);
  return t;
}

// `copies` HUDs of 60 images and 20 texts each, side by side on one canvas.
void BuildHud(Engine& e, int copies) {
  TextureLibrary& lib = TextureLibrary::Of(e);
  lib.Add(Texture::Checker("hud/icon_of_the_fireball_spell", 32, Color::white(), Color::gray()));
  const int icon = lib.Add(Texture::Solid("hud/frame", Color::white()));
  Transform& canvas = e.CreateGameObject("Canvas")->AddComponent<Canvas>()->transform();
  for (int copy = 0; copy < copies; ++copy) {
    Transform& hud = Panel(e, canvas, {static_cast<float>(copy) * 2.0f, 0}, {1280, 720})->transform();
    // Four bars of back + fill (8 images), each with a label (4 texts).
    for (int i = 0; i < 4; ++i) {
      Image* back = AddImage(e, hud, {20, 680.0f - 28.0f * static_cast<float>(i)}, {260, 22}, Color(0.1f, 0.1f, 0.1f, 0.7f));
      Image* fill = AddImage(e, back->transform(), {2, 2}, {256, 18}, Color(0.8f, 0.3f, 0.2f));
      fill->set_type(ImageType::kFilled);
      fill->set_fillAmount(0.25f * static_cast<float>(i + 1));
      AddText(e, back->transform(), {4, 0}, {120, 22}, "生命 100", 16);
    }
    // A spell bar: 8 slots of frame + sprite icon + cooldown wipe (24 images) with a count (8 texts).
    for (int i = 0; i < 8; ++i) {
      Image* frame = AddImage(e, hud, {400.0f + 62.0f * static_cast<float>(i), 20}, {56, 56}, Color(0.2f, 0.2f, 0.25f));
      frame->set_textureIndex(icon);
      AddImage(e, frame->transform(), {4, 4}, {48, 48}, Color::white())->set_sprite("hud/icon_of_the_fireball_spell");
      Image* wipe = AddImage(e, frame->transform(), {4, 4}, {48, 48}, Color(0, 0, 0, 0.6f));
      wipe->set_type(ImageType::kFilled);
      wipe->set_fillMethod(FillMethod::kRadial360);
      wipe->set_fillAmount(0.1f * static_cast<float>(i + 1));
      AddText(e, frame->transform(), {30, 2}, {24, 18}, "3", 14);
    }
    // Points panel (1 image, 3 texts, one fitted to its box).
    Image* points = AddImage(e, hud, {960, 626}, {300, 74}, Color(0.1f, 0.1f, 0.1f, 0.7f));
    AddText(e, points->transform(), {10, 8}, {60, 60}, "12", 34);
    AddText(e, points->transform(), {80, 40}, {210, 28}, "1200/5000", 20)->set_alignment(TextAnchor::kMiddleRight);
    AddText(e, points->transform(), {80, 6}, {210, 14}, "冒险点: 1234", 20)->set_resizeTextForBestFit(true);
    // A faded message panel (7 images, 4 texts).
    GameObject* messages = Panel(e, hud, {240, 400}, {800, 200});
    messages->AddComponent<CanvasGroup>()->set_alpha(0.8f);
    for (int i = 0; i < 7; ++i) {
      AddImage(e, messages->transform(), {static_cast<float>(i) * 110.0f, 0}, {100, 40}, Color(0.3f, 0.3f, 0.3f, 0.8f));
    }
    for (int i = 0; i < 4; ++i) {
      AddText(e, messages->transform(), {0, 50.0f + 36.0f * static_cast<float>(i)}, {800, 32}, "在离线地图中建立你的魔法和技能", 24);
    }
    // Joystick with its handle, six action buttons, a row of eleven status icons (19 images).
    Image* stick = AddImage(e, hud, {60, 60}, {220, 220}, Color(0.1f, 0.1f, 0.1f, 0.6f));
    AddImage(e, stick->transform(), {65, 65}, {90, 90}, Color(0.9f, 0.9f, 0.9f, 0.8f));
    for (int i = 0; i < 6; ++i) {
      AddImage(e, hud, {900.0f + 60.0f * static_cast<float>(i % 3), 100.0f + 60.0f * static_cast<float>(i / 3)}, {52, 52},
               Color(0.2f, 0.25f, 0.3f, 0.8f));
    }
    for (int i = 0; i < 11; ++i) {
      AddImage(e, hud, {300.0f + 26.0f * static_cast<float>(i), 690}, {22, 22}, Color(0.9f, 0.8f, 0.2f));
    }
    // The quit button with its label (1 image, 1 text).
    Image* quit = AddImage(e, hud, {20, 540}, {70, 40}, Color(0.2f, 0.25f, 0.3f, 0.8f));
    AddText(e, quit->transform(), {0, 0}, {70, 40}, "退出", 16);
  }
}

struct Hud {
  Engine engine;
  UiPainter ui{engine};
  RecordingPainter painter;
  explicit Hud(int copies) {
    BuildHud(engine, copies);
    engine.Frame(1.0 / 60.0);
  }
};

void BM_UiPainterHud(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  hud.ui.DrawUi(hud.painter);  // the first frame may size the painter's own lists
  const long before = gAllocations.load();
  for (auto _ : state) {
    hud.painter.calls.clear();
    hud.ui.DrawUi(hud.painter);
    benchmark::DoNotOptimize(hud.painter.calls.data());
  }
  state.counters["calls"] = static_cast<double>(hud.painter.calls.size());
  state.counters["allocsPerFrame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_UiPainterHud)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// Baseline: the calls the walk made, issued again from a flat list (measures included).
void BM_BaselinePlainCalls(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  hud.ui.DrawUi(hud.painter);
  const std::vector<Call> script = hud.painter.calls;
  Painter2D& p = hud.painter;
  for (auto _ : state) {
    hud.painter.calls.clear();
    for (const Call& c : script) {
      switch (c.kind) {
        case Call::Kind::kRect: p.FillRect(c.rect, c.color); break;
        case Call::Kind::kQuad: p.FillQuad(c.corners, c.color); break;
        case Call::Kind::kTexture: p.DrawTexture(c.rect, *c.texture, c.color, c.uv); break;
        case Call::Kind::kText: p.DrawText(c.text, c.rect, c.pixelSize, c.color, c.align); break;
        case Call::Kind::kMeasure: benchmark::DoNotOptimize(p.MeasureText(c.text, c.pixelSize)); break;
      }
    }
    benchmark::DoNotOptimize(hud.painter.calls.data());
  }
  state.counters["calls"] = static_cast<double>(script.size());
}
BENCHMARK(BM_BaselinePlainCalls)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

WK_BENCH_RATIO("BM_UiPainterHud/1", "BM_BaselinePlainCalls/1");
WK_BENCH_RATIO("BM_UiPainterHud/4", "BM_BaselinePlainCalls/4");

}  // namespace

WK_BENCH_MAIN()
