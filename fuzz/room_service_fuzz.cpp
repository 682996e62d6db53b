// libFuzzer target: framed packet sequences from four peers fed into a room service.
#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wk::fuzz::ServeOne(data, size);
  return 0;
}
