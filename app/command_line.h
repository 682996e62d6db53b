#pragma once
// The game's command line. Unknown flags and bad values are errors (exit code 2).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wk::app {

struct Options {
  bool help = false;
  bool headless = false;
  bool autopilot = false;
  bool play = false;          // headless offline run with nobody at the keys
  int battle = 0;             // a battle level to start instead of the menu (0: none)
  double seconds = 60.0;      // game frame time to run headless
  bool secondsGiven = false;
  std::string variant = "Amberfall";
  std::string dataDir;        // empty: the default data directory
  uint32_t seed = 1;
  bool seedGiven = false;
  bool reportJson = false;
  double reportEvery = 0.0;   // headless: also a report line every this many game seconds (0: none)
  int width = 1280;           // the window's size in pixels
  int height = 720;
  std::string screenshot;     // write a PNG of the window after `frames` frames
  int frames = 0;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError with a one-line message.
Options ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace wk::app
