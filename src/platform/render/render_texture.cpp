/*
 * Numbers each render texture from an atomic counter, starting at 1.
 */
#include "platform/render/render_texture.h"

#include <atomic>
#include <stdexcept>

namespace wk {
namespace {
std::atomic<uint64_t> g_lastId{0};
}  // namespace

RenderTexture::RenderTexture(std::string name, int width, int height)
    : name_(std::move(name)), id_(++g_lastId), width_(width), height_(height) {
  // The message reads name_, because name has already been moved from.
  if (width < 1 || height < 1) {
    throw std::invalid_argument("render texture '" + name_ + "' needs at least one pixel per side");
  }
}

}  // namespace wk
