#include "file_lookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace tv {
namespace {

TEST(FileLookupTest, FindsTheNamesOnDiskWhateverTheCase) {
  test::TempDir dir;
  test::WriteFile(dir / "Asigt.dbf", "");
  test::WriteFile(dir / "PROFT.DBF", "");
  EXPECT_EQ(FindCaseVariants(dir.path(), "ASIGT.DBF"),
            std::vector<std::filesystem::path>{dir / "Asigt.dbf"});
  EXPECT_TRUE(FindCaseVariants(dir.path(), "AULAT.DBF").empty());
  EXPECT_TRUE(FindCaseVariants(dir / "missing", "ASIGT.DBF").empty());
  EXPECT_EQ(FindFile(dir.path(), "asigt.DBF"), dir / "Asigt.dbf");
  EXPECT_EQ(FindFile(dir.path(), "PROFT.DBF"), dir / "PROFT.DBF");
  EXPECT_EQ(FindFile(dir.path(), "AULAT.DBF"), dir / "AULAT.DBF");
}

#ifdef _WIN32
TEST(WorkDirectoryTest, IsVtempOnTheCDrive) {
  EXPECT_EQ(DefaultWorkDirectory(), std::filesystem::path(L"C:\\VTEMP"));
}
#else
TEST(FileLookupTest, TheExactNameComesBeforeItsCaseVariants) {
  test::TempDir dir;
  test::WriteFile(dir / "asigt.dbf", "");
  test::WriteFile(dir / "ASIGT.DBF", "");
  test::WriteFile(dir / "Asigt.dbf", "");
  EXPECT_EQ(FindCaseVariants(dir.path(), "asigt.dbf").size(), 3u);
  EXPECT_EQ(FindFile(dir.path(), "asigt.dbf"), dir / "asigt.dbf");
  EXPECT_EQ(FindFile(dir.path(), "Asigt.DBF"), dir / "ASIGT.DBF");  // the first, sorted
}

TEST(WorkDirectoryTest, IsTheCDriveOfTheWinePrefix) {
  test::TempDir prefix;
  std::filesystem::create_directories(prefix / "drive_c" / "vtemp");
  const char* saved = std::getenv("WINEPREFIX");
  const std::string keep = saved ? saved : "";
  ::setenv("WINEPREFIX", prefix.path().c_str(), 1);
  EXPECT_EQ(DefaultWorkDirectory(), prefix / "drive_c" / "vtemp");
  std::filesystem::remove(prefix / "drive_c" / "vtemp");
  EXPECT_EQ(DefaultWorkDirectory(), prefix / "drive_c" / "VTEMP");
  ::unsetenv("WINEPREFIX");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", prefix.path().c_str(), 1);
  EXPECT_EQ(DefaultWorkDirectory(), prefix / ".wine" / "drive_c" / "VTEMP");
  ::setenv("HOME", home.c_str(), 1);
  if (saved) ::setenv("WINEPREFIX", keep.c_str(), 1);
}
#endif

}  // namespace
}  // namespace tv
