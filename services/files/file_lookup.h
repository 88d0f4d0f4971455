// Files and folders found by name whatever the letter case of their ASCII
// letters, by reading the folder: the same on every system, as a folder of a
// case-sensitive file system (Wine's on Linux among them) may hold several
// names that differ only in case, and the name to show and keep is the one on
// disk.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tv {

// Every entry of `dir` whose name equals `name` whatever the letter case of
// ASCII letters, with the names they have on disk, sorted.
std::vector<std::filesystem::path> FindCaseVariants(const std::filesystem::path& dir,
                                                    std::string_view name);
// The entry named `name` in `dir` whatever its letter case, as named on disk:
// the one named exactly so, else the first case variant; dir/name when none
// exists.
std::filesystem::path FindFile(const std::filesystem::path& dir, std::string_view name);

// The timetabling product's work folder (platform::DefaultWorkDirectory), its
// parts found with FindFile.
std::filesystem::path DefaultWorkDirectory();

}  // namespace tv
