// libFuzzer target: any bytes as a client or server packet (see fuzz_entries.h).
#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wk::fuzz::DecodeOne(data, size);
  return 0;
}
