#include "process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tv::platform {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

bool IsProcessRunning(std::uint32_t id) {
  if (id == 0 || id > 0x7FFFFFFF) return false;
  // Signal 0 only asks whether the process exists; EPERM says it does, as
  // another user's.
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

}  // namespace tv::platform
