// The files written beside a target before they take its place in one step.
//
// A temporary file is named NAME.~PID-N in the target's folder: NAME the
// target's name, PID the number of the process writing it, N the attempt.
// When NAME leaves no room for the rest within the 255 bytes of one name, it
// is cut after a whole character and followed by a hash of the whole name,
// which tells apart targets cut alike: CUT~HASH.~PID-N. So a temporary name
// fits wherever its target's name fits (NAME_MAX is 255 bytes on Linux; 255
// bytes of UTF-8 are never more than the 255 UTF-16 units of Windows).
//
// The temporary files of a process that no longer runs (killed while
// writing) are garbage, removed by the next writer of the same target.
#pragma once

#include <filesystem>

#include "file.h"

namespace tv {

// The attempts of one process at a free temporary name for one target.
inline constexpr unsigned kTemporaryAttempts = 100;

// The temporary name of this process's attempt (0 to kTemporaryAttempts - 1)
// for `target`, in the target's folder.
std::filesystem::path TemporaryPath(const std::filesystem::path& target, unsigned attempt);

// Removes the temporary files of `target` left by processes that no longer
// run; never those of a running process, nor those of another target.
void RemoveLeftovers(const std::filesystem::path& target);

// Removes the leftovers of `target`, then creates an empty file at the first
// of this process's temporary names that is free, opened into `file` with
// `lock`; `temporary` is set to that name. Returns the error of the last
// attempt when none is created.
platform::SystemError CreateTemporary(const std::filesystem::path& target, platform::Lock lock,
                                      platform::File& file, std::filesystem::path& temporary);

}  // namespace tv
