/*
 * Appends integers, floats and length-prefixed text to the caller's buffer, low byte first; a
 * refused text or count adds no bytes and leaves ok() false for good.
 */
#include "platform/net/byte_writer.h"

#include <bit>

namespace wk::net {

void ByteWriter::U16(uint16_t v) {
  out_.push_back(static_cast<uint8_t>(v));
  out_.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::F32(float v) { U32(std::bit_cast<uint32_t>(v)); }

void ByteWriter::Text(std::string_view s, size_t maxBytes) {
  if (s.size() > maxBytes || s.size() > UINT16_MAX) {
    ok_ = false;
    return;
  }
  U16(static_cast<uint16_t>(s.size()));
  out_.insert(out_.end(), s.begin(), s.end());
}

void ByteWriter::Count(size_t n, size_t max) {
  // One byte holds at most 255; 256 would be written as 0.
  if (n > max || n > UINT8_MAX) {
    ok_ = false;
    return;
  }
  U8(static_cast<uint8_t>(n));
}

}  // namespace wk::net
