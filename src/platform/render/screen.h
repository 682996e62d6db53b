#pragma once
// The size of the host's drawing surface in pixels. The desktop window sets it on every resize;
// headless runs keep the default 1280x720 so visibility and screen projections match a window.
namespace wk {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
  // Sizes below one pixel (a minimised window) are ignored so the aspect never divides by zero.
  static void SetSize(int w, int h) {
    if (w < 1 || h < 1) return;
    width_ = w;
    height_ = h;
  }
  static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace wk
