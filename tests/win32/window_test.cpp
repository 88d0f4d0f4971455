// The Win32 face's window as a person sees and uses it, under Wine: its
// caption, size, components and tab order, the keys it answers, its help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "driver.h"
#include "main_form_design.h"
#include "utf8_path.h"

namespace tv::test {
namespace {

using design::Component;

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = copy_.Start();
    window_ = WaitFor([&] { return TopLevelWindow(program_->id(), L"TMForm", nullptr); });
    ASSERT_NE(window_, nullptr) << "no window";
  }
  HWND Find(Component component) { return Control(window_, design::ControlId(component)); }
  // The control that has the keyboard in the program.
  HWND Focused() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus;
  }
  // Waits until the focus is on `control`; false when it never gets there.
  bool FocusComesTo(HWND control) {
    return WaitFor([&] { return Focused() == control ? control : nullptr; }) != nullptr;
  }

  ProgramCopy copy_;
  std::unique_ptr<Process> program_;
  HWND window_ = nullptr;
};

TEST_F(Win32WindowTest, CaptionSizeAndComponentsAsDesigned) {
  EXPECT_EQ(TextOf(window_), L"Exportar e importar datos entre Vormelan y SIGAD");
  const SIZE client = ClientSize(window_);
  EXPECT_EQ(client.cx, 632);
  EXPECT_EQ(client.cy, 266);
  const LONG style = ::GetWindowLongW(window_, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU) << "the close box";
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME))
      << "a fixed dialog border";
  EXPECT_FALSE(style & WS_CHILD);
  RECT outer;
  ::GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.left, 194);
  EXPECT_EQ(outer.top, 167);

  struct Expected {
    Component name;
    Component parent;
    RECT place;
    const wchar_t* className;
    const wchar_t* text;
  };
  const Expected components[] = {
      {Component::Draw3D2, Component::MForm, {0, 0, 315, 169}, L"TransVormosGradientPanel", L""},
      {Component::Draw3D3, Component::MForm, {316, 0, 633, 169}, L"TransVormosGradientPanel", L""},
      {Component::Draw3D1, Component::MForm, {0, 168, 633, 265}, L"TransVormosGradientPanel", L""},
      {Component::Label3,
       Component::Draw3D2,
       {24, 24, 289, 81},
       L"Static",
       L"Transformar datos desde SIGAD hacia Vormelan "},
      {Component::BExportar, Component::Draw3D2, {96, 120, 185, 145}, L"Button", L"Aceptar"},
      {Component::Label4,
       Component::Draw3D3,
       {8, 24, 313, 81},
       L"Static",
       L"Transformar datos desde Vormelan hacia SIGAD"},
      {Component::BImportar, Component::Draw3D3, {96, 120, 185, 145}, L"Button", L"Aceptar"},
      {Component::Label1,
       Component::Draw3D1,
       {8, 72, 233, 85},
       L"Static",
       L"TransVormelanSIGAD para QV31 V-1.0"},
      {Component::BClose, Component::Draw3D1, {256, 32, 345, 57}, L"Button", L"&Salir"},
      {Component::Button1, Component::Draw3D1, {48, 40, 123, 65}, L"Button", L"F1 Ayuda"},
  };
  for (const Expected& expected : components) {
    const std::string name(design::NameOf(expected.name));
    const HWND control = Find(expected.name);
    ASSERT_NE(control, nullptr) << name;
    const HWND parent = expected.parent == Component::MForm ? window_ : Find(expected.parent);
    EXPECT_EQ(::GetParent(control), parent) << name;
    const RECT place = PlaceIn(control, parent);
    EXPECT_EQ(place.left, expected.place.left) << name;
    EXPECT_EQ(place.top, expected.place.top) << name;
    EXPECT_EQ(place.right, expected.place.right) << name;
    EXPECT_EQ(place.bottom, expected.place.bottom) << name;
    EXPECT_EQ(ClassOf(control), expected.className) << name;
    EXPECT_EQ(TextOf(control), expected.text) << name;
    EXPECT_TRUE(::IsWindowVisible(control)) << name;
  }
  // The glyph buttons carry their pictures.
  for (const Component button : {Component::BExportar, Component::BImportar, Component::BClose}) {
    EXPECT_NE(::SendMessageW(Find(button), BM_GETIMAGE, IMAGE_ICON, 0), 0)
        << design::NameOf(button);
  }
}

TEST_F(Win32WindowTest, TabOrderRunsThroughTheStripThenThePanels) {
  ASSERT_TRUE(FocusComesTo(Find(Component::BClose)))
      << "the first control of the tab order, so that Space at start-up runs nothing";
  for (const Component next : {Component::Button1, Component::BExportar, Component::BImportar,
                               Component::BClose, Component::Button1}) {
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(Find(next))) << design::NameOf(next);
  }
  Press(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(FocusComesTo(Find(Component::BClose))) << "Shift+Tab goes back";
  Press(VK_RETURN);
  EXPECT_EQ(program_->Wait(), 0u) << "Enter on Salir closes the window and ends the program";
  EXPECT_FALSE(std::filesystem::exists(copy_.folder() / "Vormelan.ini"))
      << "stand-alone writes no result";
}

TEST_F(Win32WindowTest, F1AsksForContextThreeAndTheHelpButtonForTheContents) {
  // F1 on every control that takes the focus, in the tab order.
  const std::string file = platform::Utf8(copy_.folder() / "SIGAD.chm");
  std::string calls;
  for (const Component control :
       {Component::BClose, Component::Button1, Component::BExportar, Component::BImportar}) {
    ASSERT_TRUE(FocusComesTo(Find(control))) << design::NameOf(control);
    Press(VK_F1);
    calls += "0|" + file + "|15|3\n";
    EXPECT_TRUE(WaitFor([&] { return copy_.HelpCalls() == calls ? window_ : nullptr; }))
        << design::NameOf(control) << ": " << copy_.HelpCalls();
    Press(VK_TAB);
  }
  Click(Find(Component::Button1));
  calls += "0|" + file + "|1|0\n";
  EXPECT_TRUE(WaitFor([&] { return copy_.HelpCalls() == calls ? window_ : nullptr; }))
      << copy_.HelpCalls();
}

TEST_F(Win32WindowTest, AltSClosesTheWindow) {
  ASSERT_TRUE(FocusComesTo(Find(Component::BClose)));
  Press('S', {VK_MENU});
  EXPECT_EQ(program_->Wait(), 0u);
}

// What Windows shows of the program's file: its version and its icon.
TEST(Win32ProgramFileTest, CarriesItsVersionAndIcon) {
  const ProgramCopy copy;
  const std::wstring exe = copy.exe().native();
  DWORD ignored = 0;
  std::vector<char> info(::GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(::GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  auto text = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\0C0A04B0\\") + name;
    return ::VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length)
               ? std::wstring(value)
               : std::wstring();
  };
  EXPECT_EQ(text(L"ProductName"), L"TransVormosSigad");
  EXPECT_EQ(text(L"ProductVersion"), L"1.0");
  EXPECT_EQ(text(L"OriginalFilename"), L"TransVormosSigad.exe");
  const HMODULE file = ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(file, nullptr);
  const HANDLE icon = ::LoadImageW(file, MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, 0);
  EXPECT_NE(icon, nullptr) << "the application icon, 48 by 48";
  if (icon) ::DestroyIcon(static_cast<HICON>(icon));
  ::FreeLibrary(file);
}

// Both programs tell Windows, in the manifest it reads before starting
// them, that they take paths longer than 260 characters.
TEST(Win32ProgramFileTest, BothProgramsAreLongPathAware) {
  const ProgramCopy copy;
  for (const std::filesystem::path& exe : {copy.exe(), BuildPath(TRANSVORMOS_COMMAND_LINE)}) {
    const HMODULE file = ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(file, nullptr) << exe;
    const HRSRC found = ::FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest in " << exe;
    const char* bytes = static_cast<const char*>(::LockResource(::LoadResource(file, found)));
    const std::string manifest(bytes, ::SizeofResource(file, found));
    EXPECT_NE(manifest.find("<longPathAware "
                            "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                            "true</longPathAware>"),
              std::string::npos)
        << exe;
    ::FreeLibrary(file);
  }
}

// The screen's DPI as Windows keeps it for the user, changed for the life of
// the object and put back afterwards. Programs read it as they start.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi) { Set(dpi); }
  ~ScreenDpi() { Set(96); }
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;

 private:
  static void Set(DWORD dpi) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi,
                      sizeof dpi);
  }
};

// The exit status of the checks below when the system did not give the DPI
// asked for to the programs started after.
constexpr DWORD kDpiNotTaken = 77;

// At 144 dots per inch (a scale of 150 %), the window lays itself out at
// that scale: every place and size of the design, half as large again. The
// checks run in a second run of this test program, started at that DPI as
// the program is: a process sees the windows of another through the DPI it
// started with, and each Wine scales what it sees its own way.
TEST(Win32ScaledWindowTest, LayoutScalesWithTheScreensDpi) {
  const ScreenDpi dpi(144);
  wchar_t self[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  Process checks(self, {L"--gtest_also_run_disabled_tests",
                        L"--gtest_filter=Win32ScaledWindowTest.DISABLED_LaidOutAtTheDpiBothStartedWith"});
  const std::optional<DWORD> status = checks.Wait();
  // Wine 8 gives new programs the DPI of the user's setting; later Wines
  // take it from the X server alone.
  if (status == kDpiNotTaken) GTEST_SKIP() << "this system keeps new programs at its own DPI";
  EXPECT_EQ(status, 0u);
}

// Run by the test above, at 144 dots per inch.
TEST(Win32ScaledWindowTest, DISABLED_LaidOutAtTheDpiBothStartedWith) {
  if (::GetDpiForSystem() != 144) std::exit(static_cast<int>(kDpiNotTaken));
  // The test sees the screen's own pixels, as the program does.
  ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  ProgramCopy copy;
  const auto program = copy.Start();
  const HWND window = WaitFor([&] { return TopLevelWindow(program->id(), L"TMForm", nullptr); });
  ASSERT_NE(window, nullptr);
  // The sizes say the DPI the window took: what Wine 8 answers to
  // GetDpiForWindow on another process's window depends on its own state.
  const SIZE client = ClientSize(window);
  EXPECT_EQ(client.cx, 948);
  EXPECT_EQ(client.cy, 399);
  const std::pair<Component, RECT> places[] = {
      {Component::Draw3D3, {474, 0, 950, 254}},
      {Component::BExportar, {144, 180, 278, 218}},
      {Component::Button1, {72, 60, 185, 98}},
  };
  for (const auto& [component, expected] : places) {
    const HWND control = Control(window, design::ControlId(component));
    const RECT place = PlaceIn(control, ::GetParent(control));
    EXPECT_EQ(place.left, expected.left) << design::NameOf(component);
    EXPECT_EQ(place.top, expected.top) << design::NameOf(component);
    EXPECT_EQ(place.right, expected.right) << design::NameOf(component);
    EXPECT_EQ(place.bottom, expected.bottom) << design::NameOf(component);
  }
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program->Wait(), 0u);
}

}  // namespace
}  // namespace tv::test
