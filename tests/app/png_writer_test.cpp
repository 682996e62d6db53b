// PNG files decode back to the picture that was written, and a failed write loses nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "desktop/png_writer.h"
#include "support/temp_dir.h"

namespace wk {
namespace {

// PNG stores its numbers with the high byte first. Each byte is widened to uint32_t before the
// shift, since a byte promoted to int could overflow when shifted by 24. The caller must make sure
// that four bytes exist at `at`.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// A minimal reader: checks the signature and every chunk's CRC, inflates IDAT, undoes filter 1.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& png, int* w, int* h) {
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10}));
  std::vector<uint8_t> idat;
  size_t at = 8;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so even an empty one
  // takes 12 bytes.
  while (at + 12 <= png.size()) {
    uint32_t len = Read32(png, at);
    std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    // The CRC covers the type and the data but not the length field, hence the start at + 4 and
    // the len + 4 bytes.
    uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + at + 4, len + 4));
    EXPECT_EQ(crc, Read32(png, at + 8 + len)) << type;
    if (type == "IHDR") {
      *w = static_cast<int>(Read32(png, at + 8));
      *h = static_cast<int>(Read32(png, at + 12));
      // Eight bits per channel and colour type 6, RGBA, which the four bytes per pixel below rely
      // on.
      EXPECT_EQ(png[at + 16], 8);
      EXPECT_EQ(png[at + 17], 6);
    } else if (type == "IDAT") {
      // The IDAT chunks together form one zlib stream, so they are joined before inflating.
      idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at) + 8 + len);
    }
    at += 12 + len;
  }
  const size_t stride = static_cast<size_t>(*w) * 4;
  // Each row carries one filter byte before its pixels: 37 by 11 pixels inflate to (148 + 1) * 11
  // = 1639 bytes.
  std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(*h));
  uLongf rawLen = static_cast<uLongf>(raw.size());
  EXPECT_EQ(uncompress(raw.data(), &rawLen, idat.data(), static_cast<uLong>(idat.size())), Z_OK);
  std::vector<uint8_t> out;
  for (int y = 0; y < *h; ++y) {
    const uint8_t* row = &raw[static_cast<size_t>(y) * (stride + 1)];
    EXPECT_EQ(row[0], 1);
    // Filter 1 stores each byte as its difference from the same channel one pixel to the left,
    // modulo 256, and the cast does the wrapping. The first pixel of a row has no left neighbour,
    // so i < 4 adds 0 instead of reaching into the row above.
    for (size_t i = 0; i < stride; ++i) out.push_back(static_cast<uint8_t>(row[1 + i] + (i >= 4 ? out[out.size() - 4] : 0)));
  }
  return out;
}

TEST(PngWriterTest, EncodedPicturesDecodeToTheSamePixels) {
  const int w = 37, h = 11;  // odd sizes catch row-stride faults
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7919) % 251);
  int dw = 0, dh = 0;
  EXPECT_EQ(Decode(desktop::EncodePng(w, h, rgba), &dw, &dh), rgba);
  EXPECT_EQ(dw, w);
  EXPECT_EQ(dh, h);
}

TEST(PngWriterTest, AFailedWriteReportsWhyAndKeepsTheOldFile) {
  test::ScopedTempDir tmp;
  const auto& dir = tmp.path();
  const std::string path = (dir / "shot.png").string();
  std::string error;
  ASSERT_TRUE(desktop::WritePng(path, 1, 1, {1, 2, 3, 255}, &error)) << error;
  const auto before = std::filesystem::file_size(path);
  // A 2 by 2 picture needs 16 bytes and gets 3, so the call must fail with the file from the first
  // write untouched.
  EXPECT_FALSE(desktop::WritePng(path, 2, 2, {1, 2, 3}, &error)) << "pixel count wrong";
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(path), before);
  EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
  EXPECT_FALSE(desktop::WritePng((dir / "no_such_dir" / "x.png").string(), 1, 1, {0, 0, 0, 255}, &error));
  EXPECT_NE(error.find("not writable"), std::string::npos);
}

}  // namespace
}  // namespace wk
