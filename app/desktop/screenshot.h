#pragma once
// Pictures of what the window shows, for --screenshot and for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace wk::desktop {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

// The current framebuffer's back buffer, read before SwapBuffers (after Renderer::Draw).
Picture ReadFramebuffer(int width, int height);
// Reads the current window's frame and writes it as a PNG. Call after Draw, before
// SwapBuffers. False (with the reason in `*error` when given) without a current window.
bool WriteWindowPng(const std::string& path, std::string* error);
bool WriteWindowPng(const std::string& path);

}  // namespace wk::desktop
