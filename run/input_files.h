// The input files a run is started with, as the faces test them before the
// run: a file that is missing is told to the user as a message, not an error.
#pragma once

#include <filesystem>

namespace tv {

// Whether a regular file exists at the path; an empty path, a folder, a FIFO
// or a device does not count.
bool IsExistingFile(const std::filesystem::path& path);

}  // namespace tv
