/*
 * Builds the ordered list of font paths and returns the first that is a regular file. Nothing is
 * opened here, so a file that is not a usable font is only noticed by whoever loads it.
 */
#include "desktop/font_locator.h"

#include <cstdlib>
#include <filesystem>

namespace wk::desktop {

std::vector<std::string> CjkFontCandidates() {
  std::vector<std::string> paths;
  // A variable that is set but empty counts as unset.
  if (const char* custom = std::getenv("WILDKIN_FONT"); custom && *custom) paths.emplace_back(custom);
  paths.insert(paths.end(), {
                                "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
                                "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
                            });
  return paths;
}

std::string FindCjkFont(std::string* error) {
  std::error_code ec;
  for (const std::string& p : CjkFontCandidates()) {
    // The error_code overload does not throw; a path that cannot be examined counts as absent and
    // the search goes on.
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  if (error) {
    *error = "no font with Chinese glyphs found; install fonts-wqy-microhei or fonts-noto-cjk (looked in";
    for (const std::string& p : CjkFontCandidates()) *error += " " + p;
    *error += ")";
  }
  return {};
}

}  // namespace wk::desktop
