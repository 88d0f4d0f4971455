// A table held by another process on Windows: the other process is this test
// program again, which opens the table with share mode 0 in the test that
// runs only when asked for, as the timetabling product's engine does.
#define NOMINMAX
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "test_support.h"
#include "utf8_path.h"
#include "work_table.h"

namespace tv {
namespace {

constexpr const char* kHeld = "TABLA RETENIDA";

// Run by the test below in a second process: holds the table T of the folder
// it is given until its standard input ends.
TEST(HeldTableTest, DISABLED_HoldUntilInputEnds) {
  const char* dir = std::getenv("TRANSVORMOS_HELD_DIR");
  ASSERT_NE(dir, nullptr);
  WorkTable held(platform::PathFromUtf8(dir), "T", Access::Exclusive);
  held.Open();
  std::printf("%s\n", kHeld);
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
}

// The ends of an anonymous pipe; the one the child gets is inherited.
struct Pipe {
  HANDLE read = nullptr, write = nullptr;
  explicit Pipe(bool childReads) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    EXPECT_TRUE(::CreatePipe(&read, &write, &inherit, 0));
    ::SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
  }
  ~Pipe() {
    for (HANDLE h : {read, write})
      if (h) ::CloseHandle(h);
  }
  static void Close(HANDLE& h) {
    ::CloseHandle(h);
    h = nullptr;
  }
};

TEST(HeldTableTest, ExclusiveOpenKeepsOtherProcessesOut) {
  test::TempDir dir;
  {
    auto table = WorkTable::Create(dir.path(), "T", {{"COD", FieldType::Character, 10}});
    table->Open();
    table->Append();
    table->SetText("COD", "A");
    table->Post();
  }
  Pipe input(true), output(false);
  ::SetEnvironmentVariableW(L"TRANSVORMOS_HELD_DIR", dir.path().c_str());
  wchar_t self[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  std::wstring command = L"\"" + std::wstring(self) +
                         L"\" --gtest_also_run_disabled_tests "
                         L"--gtest_filter=HeldTableTest.DISABLED_HoldUntilInputEnds";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = input.read;
  start.hStdOutput = output.write;
  start.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &start, &child));
  Pipe::Close(input.read);
  Pipe::Close(output.write);
  // What the child writes until it holds the table, or until it ends.
  std::string seen;
  char c = 0;
  DWORD n = 0;
  while (seen.find(kHeld) == std::string::npos && ::ReadFile(output.read, &c, 1, &n, nullptr) &&
         n == 1)
    seen += c;
  const bool held = seen.find(kHeld) != std::string::npos;
  WorkTable mine(dir.path(), "T", Access::Shared);
  if (held) {
    EXPECT_THROW_MSG(mine.Open(), "La tabla '" + platform::Utf8(dir / "T.DBF") +
                                      "' está en uso por otro programa; ciérrelo y vuelva a "
                                      "intentarlo");
  }
  Pipe::Close(input.write);
  ::WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 1;
  ::GetExitCodeProcess(child.hProcess, &code);
  ::CloseHandle(child.hProcess);
  ::CloseHandle(child.hThread);
  ASSERT_TRUE(held) << seen;
  EXPECT_EQ(code, 0u) << seen;
  mine.Open();
  EXPECT_EQ(mine.Text("COD"), "A");
}

}  // namespace
}  // namespace tv
