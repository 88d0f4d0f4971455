// What a run holds for its length, however it ends: the work folder locked
// against other runs, the wait cursor, and the table components, every one
// of them closed at the end, so that an error leaves neither an hourglass
// nor a locked table behind. The folder's lock is let go after the last
// table is closed.
#pragma once

#include <filesystem>

#include "main_form_tables.h"
#include "user_interface.h"
#include "work_folder_lock.h"

namespace tv {

class RunGuard {
 public:
  // Locks the work folder (throws Error when another run holds it, before
  // anything else is done), then sets the wait cursor.
  RunGuard(UserInterface& ui, MainFormTables& tables, const std::filesystem::path& workDirectory)
      : lock_(workDirectory), ui_(ui), tables_(tables) {
    ui_.SetWaitCursor(true);
  }
  ~RunGuard() {
    tables_.CloseAll();
    ui_.SetWaitCursor(false);
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  WorkFolderLock lock_;  // first in, last out
  UserInterface& ui_;
  MainFormTables& tables_;
};

}  // namespace tv
