#pragma once
// Little-endian encoder into a growing byte buffer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wk::net {

using Bytes = std::vector<uint8_t>;

class ByteWriter {
 public:
  explicit ByteWriter(Bytes& out) : out_(out) {}

  void U8(uint8_t v) { out_.push_back(v); }
  void Bool(bool v) { out_.push_back(v ? 1 : 0); }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v);
  // Length-prefixed (u16) bytes. A text longer than `maxBytes` fails the writer.
  void Text(std::string_view s, size_t maxBytes);
  // A one-byte count; a count above `max` fails the writer.
  void Count(size_t n, size_t max);

  bool ok() const { return ok_; }

 private:
  Bytes& out_;
  bool ok_ = true;
};

}  // namespace wk::net
