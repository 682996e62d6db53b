#pragma once
// A real window with an OpenGL context for tests: on the machine's display when there is one,
// else on a private Xvfb display. One window and renderer serve the whole test program (the
// OpenGL driver keeps per-window state for the life of the process). Tests skip when no window
// can be opened (no X server, no OpenGL 3.3).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/desktop_window.h"
#include "desktop/renderer.h"
#include "desktop/virtual_display.h"
#include "platform/render/screen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace wk::test {

// The display connection and the OpenGL driver allocate once at start-up and keep it for the
// process; the leak checker is told not to count those allocations.
struct DriverStartup {
#if defined(__SANITIZE_ADDRESS__)
  DriverStartup() { __lsan_disable(); }
  ~DriverStartup() { __lsan_enable(); }
#endif
};

class WindowTest : public ::testing::Test {
 protected:
  desktop::DesktopWindow* window = nullptr;
  desktop::Renderer* renderer = nullptr;

  void SetUp() override {
    Shared& s = shared();
    if (!s.tried) {
      s.tried = true;
      [[maybe_unused]] DriverStartup startup;
      desktop::WindowOptions options;
      options.vsync = false;
      s.window = desktop::DesktopWindow::Create(options, &s.error);
      if (!s.window) {
        std::string why;
        s.display = desktop::VirtualDisplay::Start(1280, 720, &why);
        if (s.display) {
          s.window = desktop::DesktopWindow::Create(options, &s.error);
        } else {
          s.error += "; " + why;
        }
      }
      if (s.window) {
        s.renderer = desktop::Renderer::Create({}, &s.error);
        if (!s.renderer) s.rendererFailed = true;
      }
    }
    if (!s.window) GTEST_SKIP() << "no window can be opened here: " << s.error;
    ASSERT_FALSE(s.rendererFailed) << s.error;
    window = s.window.get();
    window->MakeCurrent();
    renderer = s.renderer.get();
    renderer->SetUiHook(nullptr);
    renderer->Resize(window->drawableWidth(), window->drawableHeight());
  }
  void TearDown() override { Screen::ResetSize(); }

 private:
  struct Shared {
    bool tried = false;
    bool rendererFailed = false;
    std::string error;
    std::unique_ptr<desktop::VirtualDisplay> display;
    std::unique_ptr<desktop::DesktopWindow> window;
    std::unique_ptr<desktop::Renderer> renderer;
  };
  // Deliberately never destroyed: the window goes with the process, after the display server
  // connection it depends on would otherwise have been torn down in an unknown order.
  static Shared& shared() {
    static Shared* s = new Shared();
    return *s;
  }
};

}  // namespace wk::test
