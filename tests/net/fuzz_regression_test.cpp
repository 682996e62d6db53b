// Every input a fuzzer once broke the decoder or the service with is replayed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_entries.h"

namespace wk::fuzz {
namespace {

namespace fs = std::filesystem;

// The saved inputs of one fuzz target. A missing or empty folder fails the test: a moved or lost
// folder must not turn the replay into a test that passes by running nothing.
std::vector<std::vector<uint8_t>> Inputs(const char* target) {
  std::vector<std::vector<uint8_t>> out;
  fs::path dir = fs::path(WK_FUZZ_REGRESSIONS) / target;
  if (!fs::is_directory(dir)) {
    ADD_FAILURE() << "no regression inputs at " << dir;
    return out;
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
    std::ifstream in(entry.path(), std::ios::binary);
    out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_FALSE(out.empty()) << "no regression inputs in " << dir;
  return out;
}

TEST(FuzzRegressions, DecoderInputsRoundTripOrAreRefused) {
  for (const auto& input : Inputs("decoder")) DecodeOne(input.data(), input.size());
}

TEST(FuzzRegressions, ServiceInputsAreServedWithoutFault) {
  for (const auto& input : Inputs("room_service")) ServeOne(input.data(), input.size());
}

}  // namespace
}  // namespace wk::fuzz
