/*
 * Turns the argument list into Options or throws UsageError at the first problem. The loop checks
 * each flag's own value through the number and size parsers; rules between flags follow once the
 * list is read, so the order of flags on the command line does not matter to them. Those later
 * steps also fill in defaults that depend on other flags, and their own order counts.
 */
#include "command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "common/constants.h"

namespace wk::app {
namespace {

constexpr int kBattleLevels = 12;
constexpr double kBattleSeconds = 180.0;

double ParseSeconds(const std::string& flag, const std::string& v) {
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // reject a good number.
  errno = 0;
  double d = std::strtod(v.c_str(), &end);
  // The end pointer catches trailing text such as "5s", and isfinite catches "inf" and "nan",
  // which strtod accepts.
  if (v.empty() || *end != '\0' || errno != 0 || !std::isfinite(d) || d <= 0.0 || d > 1e7) {
    throw UsageError(flag + " needs a positive number of seconds, got '" + v + "'");
  }
  return d;
}

// Both bounds are inclusive. A number too long for long long sets errno and is refused like one
// out of range.
long long ParseInteger(const std::string& flag, const std::string& v, long long lo, long long hi) {
  char* end = nullptr;
  errno = 0;
  long long n = std::strtoll(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || errno != 0 || n < lo || n > hi) {
    throw UsageError(flag + " needs an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got '" +
                     v + "'");
  }
  return n;
}

// "1280x720" → {1280, 720}.
std::pair<int, int> ParseSize(const std::string& flag, const std::string& v) {
  const size_t x = v.find('x');
  if (x == std::string::npos) throw UsageError(flag + " needs WIDTHxHEIGHT, got '" + v + "'");
  const int w = static_cast<int>(ParseInteger(flag, v.substr(0, x), 64, 16384));
  // Splitting at the first x leaves the rest to the integer check: "1280x720x2" gives "720x2" as
  // the height and is refused.
  const int h = static_cast<int>(ParseInteger(flag, v.substr(x + 1), 64, 16384));
  return {w, h};
}

// Built from the enum, so the help text and the error for an unknown variant list the same names.
std::string VariantList() {
  std::string out;
  for (int i = 0; i < kReskinGameTypeCount; ++i) {
    if (i) out += ", ";
    out += ReskinGameTypeName(static_cast<ReskinGameType>(i));
  }
  return out;
}

}  // namespace

std::string UsageText() {
  return "usage: wildkin [flags]\n"
         "  --headless            run without window or sound device, on fixed 1/60 s frames\n"
         "  --seconds S           game time to run headless (default 60; 180 with --battle)\n"
         "  --autopilot           a built-in bot plays\n"
         "  --play                headless: start offline play and leave the creature alone\n"
         "  --battle N            start battle level N (1-12) at once, locked or not; a headless\n"
         "                        run ends once the level is decided and the menu is back\n"
         "  --variant NAME        creature variant: " +
         VariantList() +
         " (default Amberfall)\n"
         "  --data-dir DIR        where preferences live (default $XDG_DATA_HOME/wildkin)\n"
         "  --seed N              seed of the world and of every random draw (default 1)\n"
         "  --report json         print a JSON report of the run on stdout at exit\n"
         "  --report-every S      headless, with --report json: also a report line every S game seconds\n"
         "  --size WxH            the window's size in pixels (default 1280x720)\n"
         "  --screenshot FILE     render --frames N frames in a window, write FILE.png, exit\n"
         "  --frames N            frames to render before the screenshot (default 60)\n"
         "  --help                this text\n";
}

// A repeated flag overwrites the earlier value. Parsing goes on after --help, so a bad flag beside
// it is still an error.
Options ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances i so that the loop does not read the value as a flag. `a` stays bound to the flag
    // for error messages. Whatever comes next is taken, even if it begins with dashes: "--data-dir
    // --headless" names a directory.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--play") {
      o.play = true;
    } else if (a == "--battle") {
      o.battle = static_cast<int>(ParseInteger(a, value(), 1, kBattleLevels));
    } else if (a == "--seconds") {
      o.seconds = ParseSeconds(a, value());
      o.secondsGiven = true;
    } else if (a == "--variant") {
      const std::string& v = value();
      ReskinGameType t;
      // t serves only to check the name; the options keep the text.
      if (!ParseReskinGameType(v, t)) throw UsageError("unknown variant '" + v + "'; choose one of " + VariantList());
      o.variant = v;
    } else if (a == "--data-dir") {
      o.dataDir = value();
      if (o.dataDir.empty()) throw UsageError("--data-dir needs a directory");
    } else if (a == "--seed") {
      // The upper bound is the largest uint32_t, so the cast loses nothing.
      o.seed = static_cast<uint32_t>(ParseInteger(a, value(), 0, 4294967295LL));
      o.seedGiven = true;
    } else if (a == "--report") {
      const std::string& v = value();
      if (v != "json") throw UsageError("--report supports only 'json', got '" + v + "'");
      o.reportJson = true;
    } else if (a == "--report-every") {
      o.reportEvery = ParseSeconds(a, value());
    } else if (a == "--size") {
      std::tie(o.width, o.height) = ParseSize(a, value());
    } else if (a == "--screenshot") {
      o.screenshot = value();
      if (o.screenshot.empty()) throw UsageError("--screenshot needs a file name");
    } else if (a == "--frames") {
      o.frames = static_cast<int>(ParseInteger(a, value(), 1, 1000000));
    } else {
      throw UsageError("unknown flag '" + a + "' (see --help)");
    }
  }
  if (o.play && o.autopilot) throw UsageError("--play leaves the creature alone; drop --autopilot or --play");
  if (o.play && o.battle) throw UsageError("--play starts the open world; drop --play or --battle");
  // Time for the countdown, the camera's opening move and the way back to the menu.
  if (o.battle && !o.secondsGiven) o.seconds = kBattleSeconds;
  if (o.play && !o.screenshot.empty()) throw UsageError("--play runs headless; drop --screenshot");
  // Must follow the screenshot check above, so that the message names --play, and precede the
  // checks below: it lets --play --report json --report-every 5 pass without --headless.
  if (o.play) o.headless = true;
  if (!o.screenshot.empty() && o.headless) throw UsageError("--screenshot needs a window; drop --headless");
  // 0 stands for "not given", which is unambiguous because the parser refuses values below 1.
  if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
  if (o.screenshot.empty() && o.frames != 0) throw UsageError("--frames goes with --screenshot");
  if (o.reportEvery > 0.0 && (!o.headless || !o.reportJson)) {
    throw UsageError("--report-every goes with --headless and --report json");
  }
  return o;
}

}  // namespace wk::app
