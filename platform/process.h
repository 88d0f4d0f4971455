// Processes: this one's number, and whether another is still running.
#pragma once

#include <cstdint>

namespace tv::platform {

std::uint32_t CurrentProcessId();
// False when no process of that number runs on this machine; true when one
// does, or when the system will not tell.
bool IsProcessRunning(std::uint32_t id);

}  // namespace tv::platform
