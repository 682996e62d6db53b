#pragma once
// UTF-8 text helpers for text entry: validation and counting by code point.
#include <cstddef>
#include <string_view>

namespace wk {

struct Utf8 {
  // Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past U+10FFFF.
  static bool IsValid(std::string_view s);
  // Length in bytes of the well-formed sequence starting at s[i], or 0 when there is none.
  static size_t SequenceLength(std::string_view s, size_t i);
  // Code points in well-formed text.
  static size_t CodePointCount(std::string_view s);
  // Bytes taken by the first `count` code points of well-formed text (all of it when shorter).
  static size_t PrefixBytes(std::string_view s, size_t count);
  // Byte offset where the last code point of well-formed text starts (0 for empty text).
  static size_t LastCodePointStart(std::string_view s);
};

}  // namespace wk
