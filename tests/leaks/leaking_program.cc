// A program that leaks one block from a function of its own and exits: the leak test runs it to
// show that the test programs' leak checking still reports our own leaks.
#include <cstdio>
#include <cstring>

namespace {

int* volatile lastBlock = nullptr;

__attribute__((noinline)) void LeakABlockOfOurs() {
  lastBlock = new int[64];
  lastBlock[0] = 7;
  std::printf("%d\n", lastBlock[0]);
  lastBlock = nullptr;  // the only pointer to the block is gone
}

// Overwrites the stack below main's frame, where a copy of the pointer may still sit.
__attribute__((noinline)) void ScrubStack() {
  volatile char scratch[16384];
  std::memset(const_cast<char*>(scratch), 0, sizeof scratch);
}

}  // namespace

int main() {
  LeakABlockOfOurs();
  ScrubStack();
  return 0;
}
