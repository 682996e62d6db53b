#pragma once
namespace wk::app {
// Parses the command line and runs the game; returns the process exit code
// (0 done, 1 runtime failure, 2 bad command line).
int AppMain(int argc, char** argv);
}  // namespace wk::app
