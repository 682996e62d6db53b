// The test programs' leak checking, with the suppressions every test runs under, still reports a
// leak of our own code.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakCheckingBuilt = true;
#else
constexpr bool kLeakCheckingBuilt = false;
#endif

struct RunResult {
  int exitCode = -1;
  std::string output;
};

RunResult RunWithLeakChecking(const std::string& program, const std::string& lsanOptions) {
  const std::string command = "ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS='" + lsanOptions + "' '" + program + "' 2>&1";
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(LeakReportTest, OurOwnLeakIsReportedUnderTheTestSuppressions) {
  if (!kLeakCheckingBuilt) GTEST_SKIP() << "built without AddressSanitizer";
  const RunResult r = RunWithLeakChecking(WK_LEAKING_PROGRAM, std::string("suppressions=") + WK_LSAN_SUPPRESSIONS);
  // A missing or malformed file would stop the program before main with its own error instead.
  EXPECT_EQ(r.output.find("suppressions file"), std::string::npos) << r.output;
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Direct leak of 256 byte(s)"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Suppressions used"), std::string::npos) << "a rule matched our leak:\n" << r.output;
}

}  // namespace
