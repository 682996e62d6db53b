#pragma once
// Conversion of the game's UTF-8 texts to UTF-16 code units, which the stored key hash walks.
#include <string>
#include <string_view>

namespace wk {

// Code points above U+FFFF become surrogate pairs. Each byte that does not start a well-formed
// sequence (stray continuation, overlong form, encoded surrogate, beyond U+10FFFF, cut short)
// becomes U+FFFD, so no input is rejected.
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace wk
