// What a run leaves in a work folder, as the conversion tests compare it.
// Header only: it needs the table engine and the run's lock, which only the
// suites that include it link.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "test_support.h"
#include "work_folder_lock.h"
#include "work_table.h"

namespace tv::test {

// Every file of the work folder but the run's lock file, with its bytes;
// folders are left out.
inline std::map<std::string, std::string> WorkFolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path() != WorkFolderLock::LockFile(folder) && !entry.is_directory())
      files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

// The rows the table `name` of `folder` gives when read from first to last.
inline std::size_t RowsRead(const std::filesystem::path& folder, const std::string& name) {
  WorkTable table(folder, name, Access::Shared);
  table.Open();
  std::size_t rows = 0;
  for (table.First(); !table.Eof(); table.Next()) ++rows;
  return rows;
}

}  // namespace tv::test
