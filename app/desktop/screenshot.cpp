/*
 * Copies the window's back buffer into a top-down RGBA picture and saves it as a PNG, with the
 * size taken from the current SDL window.
 */
#include "desktop/screenshot.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "desktop/png_writer.h"

namespace wk::desktop {

Picture ReadFramebuffer(int width, int height) {
  // At least 1x1, so the buffers indexed below are never empty.
  Picture pic{std::max(width, 1), std::max(height, 1), {}};
  pic.rgba.resize(static_cast<size_t>(pic.width) * pic.height * 4);
  std::vector<uint8_t> bottomUp(pic.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, pic.width, pic.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t stride = static_cast<size_t>(pic.width) * 4;
  for (int y = 0; y < pic.height; ++y) {
    // OpenGL returns the bottom row first: with a height of 3, output row 0 comes from row 2.
    std::copy_n(&bottomUp[static_cast<size_t>(pic.height - 1 - y) * stride], stride, &pic.rgba[static_cast<size_t>(y) * stride]);
  }
  for (size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;  // the window is opaque
  return pic;
}

bool WriteWindowPng(const std::string& path, std::string* error) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window) {
    if (error) *error = "cannot write " + path + ": no window is drawing";
    return false;
  }
  int w = 0, h = 0;
  // The drawable size is in pixels, which can differ from the window size on high-DPI screens.
  SDL_GL_GetDrawableSize(window, &w, &h);
  Picture pic = ReadFramebuffer(w, h);
  return WritePng(path, pic.width, pic.height, pic.rgba, error);
}

// For callers without an error string: the reason goes to stderr.
bool WriteWindowPng(const std::string& path) {
  std::string error;
  if (WriteWindowPng(path, &error)) return true;
  std::fprintf(stderr, "wildkin: %s\n", error.c_str());
  return false;
}

}  // namespace wk::desktop
