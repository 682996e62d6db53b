#pragma once
// A private X display (Xvfb) for drawing where there is no screen: tests, benchmarks and
// screenshots on build machines. Mesa's software renderer draws into it.
#include <memory>
#include <string>

namespace wk::desktop {

class VirtualDisplay {
 public:
  // Starts Xvfb on a free display number and points $DISPLAY at it. Null with `*error` set
  // when Xvfb is missing or does not come up within a few seconds.
  static std::unique_ptr<VirtualDisplay> Start(int width, int height, std::string* error);
  // Stops the server it started and puts the previous $DISPLAY back.
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return name_; }

 private:
  VirtualDisplay() = default;
  int pid_ = -1;
  std::string name_;
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace wk::desktop
