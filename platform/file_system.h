// Files and folders: removal, atomic replacement, and the folders the
// program works with.
#pragma once

#include <filesystem>
#include <string_view>

#include "system_error.h"

namespace tv::platform {

SystemError RemoveFile(const std::filesystem::path& file);
// Puts `replacement` in the place of `target` in one step: a reader sees the
// old file or the new one, never neither nor a mixture. A target that is a
// regular file passes its read, write and execute permissions on (and its
// owner, where the process may set it), never a set-user-id, set-group-id
// or sticky bit. A link in the target's place is replaced itself; what it
// points to is neither changed nor looked at.
SystemError ReplaceFile(const std::filesystem::path& replacement,
                        const std::filesystem::path& target);
// Puts `file` in the place of `target` in one step, as ReplaceFile, but as a
// new file: it keeps its own permissions.
SystemError RenameFile(const std::filesystem::path& file, const std::filesystem::path& target);
// What putting a file in the place of `target` would meet now: a folder of
// that name, a file that another open keeps from being replaced or removed
// (InUse), on Windows a read-only file; nothing for a missing target or one
// that may be replaced.
SystemError CheckReplaceable(const std::filesystem::path& target);

// The entry `name` of `dir` found whatever its letter case: tv::FindFile of
// the file services, which lie above this layer.
using FindEntry = std::filesystem::path (*)(const std::filesystem::path& dir,
                                            std::string_view name);
// The timetabling product's work folder. "C:\VTEMP" on Windows. Elsewhere
// the product runs under Wine, so it is VTEMP on the C: drive of the Wine
// prefix: $WINEPREFIX/drive_c/VTEMP, or ~/.wine/drive_c/VTEMP without
// WINEPREFIX, drive_c and VTEMP found with `find`, whatever their letter
// case. Never created here.
std::filesystem::path DefaultWorkDirectory(FindEntry find);
// The folder of the running program's executable; empty when the system
// cannot tell.
std::filesystem::path ProgramDirectory();
// The folder where programs keep the user's own settings: %APPDATA% on
// Windows; elsewhere $XDG_CONFIG_HOME, or ~/.config when that is not set.
// Empty when the system cannot tell.
std::filesystem::path UserConfigurationDirectory();

}  // namespace tv::platform
