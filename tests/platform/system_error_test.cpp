#include "system_error.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "test_support.h"

namespace tv::platform {
namespace {

TEST(SystemErrorTest, KindsAndReasonsOfTheSystemsOwnNumbers) {
  struct Case {
    SystemError::Kind kind;
    const char* text;
  };
  const Case cases[] = {
      {SystemError::NotFound, "No existe el archivo o el directorio"},
      {SystemError::Denied, "Permiso denegado"},
      {SystemError::InUse, "El archivo está en uso por otro programa"},
  };
  for (const Case& c : cases) {
    const SystemError error = SystemError::Of(c.kind);
    EXPECT_EQ(SystemError::FromCode(error.code()).kind(), c.kind) << c.text;
    EXPECT_EQ(error.Text(), c.text);
  }
}

#ifdef _WIN32
// Windows refuses a read-only file as it refuses any access it does not
// grant; the program tells the two apart, naming the file's mark.
TEST(SystemErrorTest, ARefusedReadOnlyFileSaysSo) {
  const SystemError readOnly = SystemError::FromCode(ERROR_FILE_READ_ONLY);
  EXPECT_EQ(readOnly.kind(), SystemError::Denied);
  EXPECT_EQ(readOnly.Text(), "El archivo es de sólo lectura");

  const test::TempDir dir;
  test::WriteFile(dir / "ASIGT.DBF", "");
  test::WriteFile(dir / "PROFT.DBF", "");
  ASSERT_TRUE(::SetFileAttributesW((dir / "ASIGT.DBF").c_str(), FILE_ATTRIBUTE_READONLY));
  struct Case {
    const char* file;
    DWORD code;
    const char* text;
  };
  const Case cases[] = {
      {"ASIGT.DBF", ERROR_ACCESS_DENIED, "El archivo es de sólo lectura"},
      {"PROFT.DBF", ERROR_ACCESS_DENIED, "Permiso denegado"},
      {"AULAT.DBF", ERROR_ACCESS_DENIED, "Permiso denegado"},
      {"ASIGT.DBF", ERROR_SHARING_VIOLATION, "El archivo está en uso por otro programa"},
      {".", ERROR_ACCESS_DENIED, "Permiso denegado"},
  };
  for (const Case& c : cases) {
    ::SetLastError(c.code);
    const SystemError error = SystemError::LastOn(dir / c.file);
    EXPECT_EQ(error.Text(), c.text) << c.file << " " << c.code;
  }
  ::SetFileAttributesW((dir / "ASIGT.DBF").c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

}  // namespace
}  // namespace tv::platform
