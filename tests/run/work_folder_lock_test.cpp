#include "work_folder_lock.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>

#include "holding_process.h"
#endif

#include <memory>
#include <string>

#include "test_support.h"

namespace tv {
namespace {

class WorkFolderLockTest : public ::testing::Test {
 protected:
  std::string InUse() const {
    return "La carpeta de trabajo '" + dir_.path().string() +
           "' está en uso por otra conversión; espere a que termine y vuelva a intentarlo";
  }
  test::TempDir dir_;
};

TEST_F(WorkFolderLockTest, OneHolderAtATimeInThisProcess) {
  {
    WorkFolderLock first(dir_.path());
    EXPECT_THROW_MSG(WorkFolderLock second(dir_.path()), InUse());
  }
  WorkFolderLock again(dir_.path());
  EXPECT_TRUE(std::filesystem::is_regular_file(WorkFolderLock::LockFile(dir_.path())));
}

#ifndef _WIN32  // a second process by fork; on Windows the share modes are the lock
TEST_F(WorkFolderLockTest, OneHolderAtATimeAcrossProcesses) {
  test::HoldingProcess other([&] { return std::make_shared<WorkFolderLock>(dir_.path()); });
  ASSERT_TRUE(other.Holding()) << "the other process holds the lock";
  EXPECT_THROW_MSG(WorkFolderLock mine(dir_.path()), InUse());
  EXPECT_TRUE(other.LetGo());
  WorkFolderLock mine(dir_.path());  // gone with its process
}
#endif

TEST_F(WorkFolderLockTest, TheLockFilesPresenceMeansNothing) {
  test::WriteFile(WorkFolderLock::LockFile(dir_.path()), "left by a run that was killed");
  {
    WorkFolderLock lock(dir_.path());
    EXPECT_THROW_MSG(WorkFolderLock second(dir_.path()), InUse());
  }
  EXPECT_EQ(test::ReadFile(WorkFolderLock::LockFile(dir_.path())), "left by a run that was killed")
      << "never truncated";
}

TEST_F(WorkFolderLockTest, AFolderNoRunCanChangeIsNotLocked) {
  WorkFolderLock missing(dir_ / "VTEMP");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "VTEMP"));
  test::WriteFile(dir_ / "archivo", "");
  WorkFolderLock notAFolder(dir_ / "archivo");
#ifndef _WIN32
  if (::geteuid() != 0) {
    ::chmod(dir_.path().c_str(), 0555);
    WorkFolderLock readOnly(dir_.path());
    ::chmod(dir_.path().c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(WorkFolderLock::LockFile(dir_.path())));
  }
#endif
}

TEST_F(WorkFolderLockTest, ALockFileRemovedOrReplacedWhileHeldIsHeldNoMore) {
  namespace fs = std::filesystem;
  // Each change tells whether it was made: on Windows the held file can be
  // neither removed nor renamed, and links need a privilege.
  using Change = bool (*)(const fs::path& file);
  struct Case {
    const char* name;
    Change change;
  };
  const Case cases[] = {
      {"untouched", [](const fs::path&) { return false; }},
      {"removed",
       [](const fs::path& file) {
         std::error_code ec;
         return fs::remove(file, ec);
       }},
      {"another file renamed over it",
       [](const fs::path& file) {
         const fs::path other = file.parent_path() / "other";
         test::WriteFile(other, "");
         std::error_code ec;
         fs::rename(other, file, ec);
         return !ec;
       }},
      {"a link to it in its place",
       [](const fs::path& file) {
         std::error_code ec;
         fs::rename(file, file.parent_path() / "moved.lck", ec);
         if (ec) return false;
         fs::create_symlink("moved.lck", file, ec);
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / c.name;
    fs::create_directory(folder);
    const fs::path file = WorkFolderLock::LockFile(folder);
    WorkFolderLock lock(folder);
    const bool changed = c.change(file);
#ifndef _WIN32
    EXPECT_EQ(changed, c.name != std::string("untouched"));
#endif
    if (changed) {
      EXPECT_THROW_MSG(lock.CheckStillHeld(),
                       "El archivo de bloqueo '" + file.string() +
                           "' se ha borrado o sustituido durante la conversión; no se ha cambiado "
                           "ninguna tabla. Vuelva a intentarlo");
    } else {
      EXPECT_NO_THROW(lock.CheckStillHeld());
    }
  }
}

#ifndef _WIN32  // links any user can make
TEST_F(WorkFolderLockTest, ALinkInThePlaceOfTheLockFileIsRefusedNeverFollowed) {
  const std::filesystem::path elsewhere = dir_ / "elsewhere";
  const std::filesystem::path folder = dir_ / "VTEMP";
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink(elsewhere, WorkFolderLock::LockFile(folder));
  const std::string refused = "No se puede bloquear la carpeta de trabajo '" + folder.string() +
                              "': Es un enlace simbólico";
  EXPECT_THROW_MSG(WorkFolderLock lock(folder), refused);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(elsewhere)))
      << "nothing made where the link points";
  test::WriteFile(elsewhere, "another program's file");
  EXPECT_THROW_MSG(WorkFolderLock lock(folder), refused);
  EXPECT_EQ(test::ReadFile(elsewhere), "another program's file");
}
#endif

#ifndef _WIN32  // FIFOs
TEST_F(WorkFolderLockTest, ASpecialFileInThePlaceOfTheLockFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(WorkFolderLock::LockFile(dir_.path()).c_str(), 0644), 0);
  EXPECT_THROW_MSG(WorkFolderLock lock(dir_.path()),
                   "No se puede bloquear la carpeta de trabajo '" + dir_.path().string() +
                       "': No es un archivo normal");
}
#endif

}  // namespace
}  // namespace tv
