#include "holding_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tv::test {

HoldingProcess::HoldingProcess(const std::function<std::shared_ptr<void>()>& take) {
  int ready[2], release[2];
  if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe failed");
  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    int code = 1;
    try {
      const std::shared_ptr<void> held = take();
      char c = 1;
      code = ::write(ready[1], &c, 1) == 1 && ::read(release[0], &c, 1) == 0 ? 0 : 2;
    } catch (...) {
    }
    ::_exit(code);
  }
  ::close(ready[1]);
  ::close(release[0]);
  ready_ = ready[0];
  release_ = release[1];
}

HoldingProcess::~HoldingProcess() {
  LetGo();
  ::close(ready_);
}

bool HoldingProcess::Holding() {
  char c = 0;
  return ::read(ready_, &c, 1) == 1;
}

bool HoldingProcess::LetGo() {
  if (child_ < 0) return false;
  ::close(release_);
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tv::test
