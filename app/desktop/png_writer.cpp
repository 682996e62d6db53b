/*
 * Encodes RGBA pixels as a PNG in memory and stores it on disk. EncodePng filters the rows,
 * compresses them with zlib and wraps the result in chunks; it reports bad input by throwing.
 * WritePng turns those exceptions into its false and message result, writes a temporary file and
 * renames it last. A failure before the rename leaves a picture already at the path as it was.
 */
#include "desktop/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace wk::desktop {
namespace {
// Most significant byte first, as PNG wants it whatever the machine's byte order: 320 becomes 00
// 00 01 40.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                         static_cast<uint8_t>(v)});
}

// The length counts only the data, while the checksum covers the type and the data; start
// therefore lies after the length field.
void Chunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<uint32_t>(crc));
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  // The size check also guards the row indexing below: a 2 x 2 picture needs exactly 16 bytes.
  if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    throw std::invalid_argument("picture size does not match its pixels");
  }
  // Each row starts with its filter type; 1 (difference to the pixel on the left) packs the
  // smooth skies and terrain of screenshots well.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = &rgba[static_cast<size_t>(y) * stride];
    raw.push_back(1);
    // The difference is taken channel by channel and wraps at 256: 4 after 250 is stored as 10,
    // and the reader gets 250 + 10 = 260, which wraps to 4. The first pixel of a row has no left
    // neighbour and is stored as it is.
    for (size_t i = 0; i < stride; ++i) raw.push_back(static_cast<uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0)));
  }
  // compressBound gives the worst case, so the buffer cannot be too small; compress2 then sets
  // packedSize to the bytes really used, and the buffer is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    throw std::runtime_error("zlib could not compress the picture");
  }
  packed.resize(packedSize);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error) {
  // Returns false so that callers can report and leave in one statement; a null error only drops
  // the message.
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write " + path + ": " + why;
    return false;
  };
  std::vector<uint8_t> png;
  try {
    png = EncodePng(width, height, rgba);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  const std::string temp = path + ".partial";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return fail("the folder is missing or not writable");
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fwrite may leave data in the buffer, so a full disk can show up only when fclose flushes it.
  // Both results count.
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(temp, ec);
    return fail("the disk refused the data");
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("could not move the finished file into place");
  }
  return true;
}

}  // namespace wk::desktop
