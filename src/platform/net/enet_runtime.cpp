/*
 * Counts the process's ENet holders under a mutex, so that initialisation and its undoing happen
 * once per group of overlapping holders.
 */
#include "platform/net/enet_runtime.h"

#include <enet/enet.h>

#include <mutex>

namespace wk::net {
namespace {
std::mutex gMutex;
int gHolders = 0;
bool gInitialised = false;
}  // namespace

EnetRuntime::EnetRuntime() {
  std::lock_guard lock(gMutex);
  if (gHolders == 0) gInitialised = enet_initialize() == 0;
  // Failed holders count too, keeping the destructor's decrement balanced.
  ++gHolders;
  ok_ = gInitialised;
}

EnetRuntime::~EnetRuntime() {
  std::lock_guard lock(gMutex);
  if (--gHolders == 0 && gInitialised) {
    enet_deinitialize();
    gInitialised = false;
  }
}

}  // namespace wk::net
