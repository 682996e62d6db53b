/*
 * Walks UTF-8 text byte by byte without ever computing code point values. SequenceLength is the
 * strict part, and IsValid chains it from one sequence to the next. The counting and slicing
 * helpers only tell continuation bytes from the rest, so their results mean code points only for
 * text that passes IsValid.
 */
#include "platform/ui/utf8.h"

namespace wk {
namespace {
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t Utf8::SequenceLength(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = at(0);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;       // overlong
    if (c == 0xED) hi = 0x9F;       // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;       // overlong
    if (c == 0xF4) hi = 0x8F;       // past U+10FFFF
  } else {
    return 0;
  }
  // Has to come before at(1), which indexes without a bounds check; a sequence cut off by the end
  // of the text gives 0.
  if (i + n > s.size()) return 0;
  if (at(1) < lo || at(1) > hi) return 0;
  for (size_t k = 2; k < n; ++k) {
    if (!Continuation(at(k))) return 0;
  }
  return n;
}

bool Utf8::IsValid(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

size_t Utf8::CodePointCount(std::string_view s) {
  size_t count = 0;
  for (unsigned char c : s) {
    if (!Continuation(c)) ++count;
  }
  return count;
}

size_t Utf8::PrefixBytes(std::string_view s, size_t count) {
  size_t i = 0;
  for (size_t seen = 0; i < s.size(); ++i) {
    if (!Continuation(static_cast<unsigned char>(s[i]))) {
      // Tested before counting, so the last wanted code point keeps its continuation bytes: 2 of
      // "éab" gives 3.
      if (seen == count) return i;
      ++seen;
    }
  }
  return s.size();
}

size_t Utf8::LastCodePointStart(std::string_view s) {
  size_t i = s.size();
  while (i > 0) {
    --i;
    if (!Continuation(static_cast<unsigned char>(s[i]))) return i;
  }
  return 0;
}

}  // namespace wk
