/*
 * Formats numbers as text, grouping thousands by building the digits from the right and reversing
 * them at the end.
 */
#include "common/text_format.h"

#include <cstdio>

namespace wk {

std::string FormatThousands(long long value) {
  bool negative = value < 0;
  // Negating as unsigned also covers the lowest long long, whose positive value does not fit the
  // signed type.
  unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string reversed;
  int count = 0;
  // Runs at least once, so 0 gives "0".
  do {
    if (count > 0 && count % 3 == 0) reversed.push_back(',');
    reversed.push_back(static_cast<char>('0' + v % 10));
    v /= 10;
    ++count;
  } while (v > 0);
  if (negative) reversed.push_back('-');
  return std::string(reversed.rbegin(), reversed.rend());
}

std::string TwoDigits(int value) {
  char buf[16];
  // Two is a minimum width: 123 stays "123".
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

}  // namespace wk
