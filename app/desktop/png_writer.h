#pragma once
// PNG files of RGBA pictures (8 bits per channel, zlib-compressed).
#include <cstdint>
#include <string>
#include <vector>

namespace wk::desktop {

// `rgba` holds width * height pixels, the top row first.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// Writes the file through a temporary one beside it, so an existing file is only replaced by a
// complete picture. False with `*error` set when the size is wrong or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error);

}  // namespace wk::desktop
