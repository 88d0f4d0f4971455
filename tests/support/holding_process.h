// Another process that takes something, a lock or an open table, and holds
// it until it is let go: what a second program does to the files of a run.
// POSIX only (fork); on Windows the tests of a held table run the test
// program a second time instead.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>

namespace tv::test {

class HoldingProcess {
 public:
  // Forks a child that calls `take` and keeps what it returns until let go.
  explicit HoldingProcess(const std::function<std::shared_ptr<void>()>& take);
  // Lets go, if not done yet.
  ~HoldingProcess();
  HoldingProcess(const HoldingProcess&) = delete;
  HoldingProcess& operator=(const HoldingProcess&) = delete;

  // Waits until the child holds what it took; false when `take` failed.
  bool Holding();
  // Lets the child go and waits for its end; true when it ended as planned.
  bool LetGo();

 private:
  pid_t child_ = -1;
  int ready_ = -1;    // read end: the child writes a byte once it holds
  int release_ = -1;  // write end: closing it lets the child go
};

}  // namespace tv::test
