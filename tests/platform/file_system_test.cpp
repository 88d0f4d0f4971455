#include "file_system.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#undef ReplaceFile
#endif

#include "test_support.h"

namespace tv::platform {
namespace {

TEST(CheckReplaceableTest, TellsWhatPuttingAFileInPlaceWouldMeet) {
  const test::TempDir dir;
  test::WriteFile(dir / "ASIGT.DBF", "");
  std::filesystem::create_directory(dir / "AULAT.DBF");
  EXPECT_FALSE(CheckReplaceable(dir / "ASIGT.DBF"));
  EXPECT_FALSE(CheckReplaceable(dir / "PROFT.DBF")) << "missing";
  const SystemError folder = CheckReplaceable(dir / "AULAT.DBF");
  EXPECT_EQ(folder.kind(), SystemError::NotRegular);
  EXPECT_EQ(folder.Text(), "Es un directorio");
}

#ifdef _WIN32
// Wine replaces and removes a read-only file, as Windows does not, but
// reports the mark: the program asks before it replaces anything.
TEST(CheckReplaceableTest, AReadOnlyFileCannotBeReplacedOnWindows) {
  const test::TempDir dir;
  const std::filesystem::path table = dir / "ASIGT.DBF";
  test::WriteFile(table, "");
  ASSERT_TRUE(::SetFileAttributesW(table.c_str(), FILE_ATTRIBUTE_READONLY));
  const SystemError error = CheckReplaceable(table);
  EXPECT_EQ(error.kind(), SystemError::Denied);
  EXPECT_EQ(error.Text(), "El archivo es de sólo lectura");
  ::SetFileAttributesW(table.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

}  // namespace
}  // namespace tv::platform
