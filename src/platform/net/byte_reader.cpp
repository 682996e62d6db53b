/*
 * Decodes little-endian fields from a borrowed byte span by moving one cursor forward. Each
 * fixed-size read asks Need for its bytes first, and a failure is never taken back, so one bad
 * field makes the whole packet count as bad. Text also hands its bytes to IsValidUtf8. The span's
 * bytes must outlive the reader.
 */
#include "platform/net/byte_reader.h"

#include <bit>
#include <string_view>

namespace wk::net {

bool ByteReader::Need(size_t n) {
  // pos_ never passes the size, so the subtraction can't wrap, while pos_ + n could. With 10 bytes
  // and pos_ 8, a need of 4 fails, as 2 < 4.
  if (!ok_ || data_.size() - pos_ < n) {
    ok_ = false;
    return false;
  }
  return true;
}

uint8_t ByteReader::U8() {
  if (!Need(1)) return 0;
  return data_[pos_++];
}

bool ByteReader::Bool() {
  uint8_t v = U8();
  if (v > 1) ok_ = false;
  return v == 1;
}

uint16_t ByteReader::U16() {
  if (!Need(2)) return 0;
  uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

uint32_t ByteReader::U32() {
  if (!Need(4)) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + static_cast<size_t>(i)]) << (8 * i);
  pos_ += 4;
  return v;
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }

std::string ByteReader::Text(size_t maxBytes) {
  size_t n = U16();
  if (n > maxBytes) ok_ = false;
  if (!Need(n)) return {};
  std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
  pos_ += n;
  if (!IsValidUtf8(s)) {
    ok_ = false;
    return {};
  }
  return s;
}

size_t ByteReader::Count(size_t max) {
  size_t n = U8();
  if (n > max) {
    ok_ = false;
    return 0;
  }
  return n;
}

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (s.size() - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr uint32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms: C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach.
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace wk::net
