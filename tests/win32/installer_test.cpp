// The installer as a school's administrator would use it unattended, under
// Wine: installed silently for the user alone, the program starts from
// where it went, and the uninstaller takes away what was installed.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which they need
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include "driver.h"

namespace tv::test {
namespace {

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* folder = nullptr;
  std::filesystem::path found;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &folder))) found = folder;
  ::CoTaskMemFree(folder);
  return found;
}

// The program a shortcut starts, as the shell reads it.
std::filesystem::path TargetOf(const std::filesystem::path& shortcut) {
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::filesystem::path target;
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    wchar_t path[MAX_PATH] = L"";
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) &&
        SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0))) {
      target = path;
    }
    if (file) file->Release();
    link->Release();
  }
  ::CoUninitialize();
  return target;
}

std::wstring UninstallEntry(const wchar_t* value) {
  wchar_t text[1024] = L"";
  DWORD size = sizeof text;
  ::RegGetValueW(HKEY_CURRENT_USER,
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TransVormosSigad",
                 value, RRF_RT_REG_SZ, nullptr, text, &size);
  return text;
}

TEST(Win32InstallerTest, InstallsSilentlyForTheUserAndUninstalls) {
  const std::filesystem::path folder =
      KnownFolder(FOLDERID_LocalAppData) / "Programs" / "TransVormosSigad";
  const std::filesystem::path shortcut = KnownFolder(FOLDERID_Programs) / "TransVormosSigad.lnk";
  // What an earlier try may have left in the test's prefix.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::remove(shortcut, ignored);

  Process setup(BuildPath(TRANSVORMOS_INSTALLER), {L"/S"});
  ASSERT_EQ(setup.Wait(), 0u);
  for (const char* file :
       {"TransVormosSigad.exe", "transvormos.exe", "SIGAD.chm", "LEEME.txt", "Desinstalar.exe"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
  }
  EXPECT_TRUE(std::filesystem::exists(shortcut)) << "the Start menu's entry";
  EXPECT_EQ(UninstallEntry(L"DisplayName"), L"TransVormosSigad");
  EXPECT_EQ(std::filesystem::path(UninstallEntry(L"InstallLocation")), folder);

  // The Start menu's entry starts the installed program, which ends as its
  // window closes.
  ASSERT_EQ(TargetOf(shortcut), folder / "TransVormosSigad.exe");
  Process program(TargetOf(shortcut), {});
  const HWND window = WaitFor([&] { return TopLevelWindow(program.id(), L"TMForm", nullptr); });
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window), L"Exportar e importar datos entre Vormelan y SIGAD");
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.Wait(), 0u);

  // Run in place ("_?="), so that it is done when it ends.
  Process uninstall(folder / "Desinstalar.exe", {L"/S", L"_?=" + folder.native()});
  ASSERT_EQ(uninstall.Wait(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder / "TransVormosSigad.exe"));
  EXPECT_FALSE(std::filesystem::exists(shortcut));
  EXPECT_EQ(UninstallEntry(L"DisplayName"), L"");
  // What it left (itself, run in place) goes with the folder.
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace tv::test
