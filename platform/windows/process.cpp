#include "process.h"

#include <windows.h>

namespace tv::platform {

std::uint32_t CurrentProcessId() { return ::GetCurrentProcessId(); }

bool IsProcessRunning(std::uint32_t id) {
  if (id == 0) return false;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  // No such process is an invalid parameter; another user's may be denied.
  if (!process) return ::GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool running = !::GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

}  // namespace tv::platform
