#pragma once
// Bounds-checked little-endian decoder. A read past the end, a bool that is not 0 or 1, or a text
// that is too long or not UTF-8 puts the reader into a failed state; every later read then yields
// zero values, so decoders check ok() once at the end instead of after every field.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace wk::net {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  uint8_t U8();
  bool Bool();
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32();
  std::string Text(size_t maxBytes);
  // A count that must not exceed `max`; a larger one fails the reader.
  size_t Count(size_t max);

  void Fail() { ok_ = false; }
  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ == data_.size(); }
  // True when every byte was consumed and nothing failed.
  bool Finished() const { return ok_ && atEnd(); }

 private:
  bool Need(size_t n);

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s);

}  // namespace wk::net
