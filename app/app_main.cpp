/*
 * Carries one run of the game from arguments to exit code. The session is booted, then driven by
 * headless slices or by the window loop, and shut down before the final report goes to stdout.
 * Errors go to stderr, so stdout holds reports and help text.
 */
#include "app_main.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command_line.h"
#include "game_session.h"
#include "window_run.h"

namespace wk::app {

int AppMain(int argc, char** argv) {
  Options options;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "wildkin: %s\n", e.what());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  try {
    GameSession session(options);
    session.Boot();
    if (options.headless) {
      // In slices of --report-every, a report line after each but the last (the final report).
      double left = options.seconds;
      // With 10 s to run and a report every 4, this runs 4 and 4 and leaves 2 for the call below.
      // The 1e-9 margin keeps rounding residue from making an extra, almost empty slice.
      while (options.reportEvery > 0.0 && left > options.reportEvery + 1e-9) {
        session.RunHeadless(options.reportEvery);
        left -= options.reportEvery;
        std::printf("%s\n", session.Report().str().c_str());
        std::fflush(stdout);
      }
      session.RunHeadless(left);
    } else {
      std::string error;
      if (!RunInWindow(session, &error)) {
        session.Shutdown();
        std::fprintf(stderr, "wildkin: %s\n", error.c_str());
        return 1;
      }
    }
    // Taken before Shutdown, so it describes the session as the run left it.
    std::string report = options.reportJson ? session.Report().str() : std::string();
    session.Shutdown();
    if (options.reportJson) std::printf("%s\n", report.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wildkin: %s\n", e.what());
    return 1;
  }
}

}  // namespace wk::app
