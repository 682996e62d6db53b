#pragma once
// Finds a font with Chinese glyphs among the Debian font packages.
#include <string>
#include <vector>

namespace wk::desktop {

// The paths tried, in order: WenQuanYi Micro Hei (fonts-wqy-microhei), then Noto Sans CJK
// (fonts-noto-cjk). $WILDKIN_FONT, when set, is tried first.
std::vector<std::string> CjkFontCandidates();
// The first candidate that exists; empty with `*error` naming the packages when none does.
std::string FindCjkFont(std::string* error);

}  // namespace wk::desktop
