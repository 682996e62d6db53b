#pragma once
// RenderTexture: an image that a camera draws into instead of the screen (the model preview of a
// menu page, the overhead map). The renderer owns the pixels and fills the texture each frame
// from its camera; a RawImage shows it. This is the description the two sides share.
#include <cstdint>
#include <string>

namespace wk {

class RenderTexture {
 public:
  // Throws std::invalid_argument for a side below one pixel.
  RenderTexture(std::string name, int width, int height);

  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }  // unique in the process, for the renderer's cache
  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

 private:
  std::string name_;
  uint64_t id_;
  int width_;
  int height_;
};

}  // namespace wk
