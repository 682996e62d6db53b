/*
 * Keeps quit requests and opened addresses in static state, where other code can read them back.
 */
#include "platform/services/application.h"

#include <cstdio>

namespace wk {

void Application::Quit() {
  if (quitRequested_) return;
  // Set before the callback runs, so a Quit made from inside onQuitting returns at once.
  quitRequested_ = true;
  if (onQuitting) onQuitting();
}

void Application::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  std::fprintf(stderr, "wildkin: would open %s\n", url.c_str());
}

}  // namespace wk
