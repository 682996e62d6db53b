#pragma once
// Number formatting for texts shown to the player.
#include <string>

namespace wk {

// 4000 -> "4,000"; -1234567 -> "-1,234,567".
std::string FormatThousands(long long value);
// Two digits with a leading zero: 7 -> "07".
std::string TwoDigits(int value);

}  // namespace wk
