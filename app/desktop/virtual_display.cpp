/*
 * Runs an Xvfb server as a child process and points DISPLAY at it for the lifetime of the object.
 * Start forks, learns the display number through a pipe and then sets the variable; the destructor
 * restores the old value and stops the server. DISPLAY belongs to the whole process, so Start has
 * to come before anything opens a display connection.
 */
#include "desktop/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace wk::desktop {

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height, std::string* error) {
  auto fail = [error](const std::string& why) -> std::unique_ptr<VirtualDisplay> {
    if (error) *error = why;
    return nullptr;
  };
  int fds[2];
  if (pipe(fds) != 0) return fail("cannot make a pipe for Xvfb");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The child inherits the pipe's write end across exec, so its number can go on the command line.
  const std::string fd = std::to_string(fds[1]);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return fail("cannot start Xvfb");
  }
  if (pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    // -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit leaves without running the parent's exit handlers in the
    // child.
    _exit(127);
  }
  // With the parent's copy closed, read reports end of file if the child dies, instead of waiting
  // on.
  close(fds[1]);
  std::unique_ptr<VirtualDisplay> d(new VirtualDisplay());
  d->pid_ = pid;
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Waits up to 10 seconds for each piece, as the number may arrive in several reads; the newline
  // marks its end.
  while (poll(&p, 1, 10000) > 0) {
    char buf[16];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) return fail("Xvfb did not start (install the xvfb package)");  // the destructor stops it
  d->name_ = ":" + number;
  if (const char* prev = std::getenv("DISPLAY")) {
    d->hadPrevious_ = true;
    d->previous_ = prev;
  }
  setenv("DISPLAY", d->name_.c_str(), 1);
  return d;
}

VirtualDisplay::~VirtualDisplay() {
  // The name is set only once the server has answered, so a failed start leaves DISPLAY untouched.
  if (!name_.empty()) {
    if (hadPrevious_) {
      setenv("DISPLAY", previous_.c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Collects the exit status, so that no zombie process remains.
    waitpid(pid_, &status, 0);
  }
}

}  // namespace wk::desktop
