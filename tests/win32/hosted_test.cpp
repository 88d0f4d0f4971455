// The program as the timetabling product uses it, under Wine: started with a
// mode word and the handle of a window of another program, it lives inside
// that window as its child; when it closes, the host finds the outcome in
// Vormelan.ini beside the program. Wine does not draw a child window of
// another process, so what counts is the window tree and the result.
#include <gtest/gtest.h>

#include <cwchar>

#include "driver.h"
#include "main_form_design.h"
#include "test_support.h"

namespace tv::test {
namespace {

using design::Component;

const std::filesystem::path kWorkFolder = L"C:\\VTEMP";

std::wstring Hex(HWND window) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%lX", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

class Win32HostedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(kWorkFolder);
    std::filesystem::remove(kWorkFolder / "ASIGT.DBF");
    std::filesystem::copy_file(DataDir() / ".." / ".." / "samples" / "centro.xml",
                               dir_ / "centro.xml");
    host_ =
        std::make_unique<Process>(BuildPath(TRANSVORMOS_TEST_HOST), std::vector<std::wstring>{});
    hostWindow_ = WaitFor([&] { return TopLevelWindow(host_->id(), L"TestHost", L"Anfitrión"); });
    ASSERT_NE(hostWindow_, nullptr) << "no host window";
  }
  // Starts the program in `mode` hosted in the host's window; its window
  // once it shows there.
  HWND StartHosted(const std::wstring& mode) {
    program_ = copy_.Start({mode, Hex(hostWindow_)});
    window_ = WaitFor([&] {
      const HWND child = ::FindWindowExW(hostWindow_, nullptr, L"TMForm", nullptr);
      return ::IsWindowVisible(child) ? child : nullptr;
    });
    return window_;
  }
  HWND Find(Component component) { return Control(window_, design::ControlId(component)); }
  std::string Result() { return ReadFile(copy_.folder() / "Vormelan.ini"); }

  TempDir dir_;
  ProgramCopy copy_;
  std::unique_ptr<Process> host_, program_;
  HWND hostWindow_ = nullptr, window_ = nullptr;
};

TEST_F(Win32HostedTest, ConvertsInsideTheHostWindow) {
  ASSERT_NE(StartHosted(L"exportar"), nullptr) << "not a child of the host's window";
  EXPECT_EQ(::GetParent(window_), hostWindow_);
  const RECT place = PlaceIn(window_, hostWindow_);
  EXPECT_EQ(place.left, 0) << "at the host's top-left corner";
  EXPECT_EQ(place.top, 0);
  EXPECT_EQ(place.right, 632) << "the window keeps its size, without a border";
  EXPECT_EQ(place.bottom, 266);
  const LONG style = ::GetWindowLongW(window_, GWL_STYLE);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_POPUP));
  // Only the SIGAD-to-timetable panel shows, filling the window; the
  // strip's buttons lie covered and take no focus.
  EXPECT_FALSE(::IsWindowVisible(Find(Component::Draw3D3)));
  const RECT panel = PlaceIn(Find(Component::Draw3D2), window_);
  EXPECT_EQ(panel.right - panel.left, 632);
  EXPECT_EQ(panel.bottom - panel.top, 266);
  EXPECT_FALSE(::IsWindowEnabled(Find(Component::BClose)));
  EXPECT_FALSE(::IsWindowEnabled(Find(Component::Button1)));

  Click(Find(Component::BExportar));
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "centro.xml").native()));
  const auto done = DismissMessageBox(program_->id());
  ASSERT_TRUE(done);
  EXPECT_EQ(done->text, L"Proceso finalizado");
  EXPECT_EQ(program_->Wait(), 0u) << "hosted, the window closes after the run";
  EXPECT_EQ(Result(), "[Transformadores]\r\nTransformado=1\r\n");
  EXPECT_TRUE(std::filesystem::exists(kWorkFolder / "ASIGT.DBF"));
}

TEST_F(Win32HostedTest, MissingFileGivesMinusOne) {
  ASSERT_NE(StartHosted(L"IMPORTAR"), nullptr);
  EXPECT_FALSE(::IsWindowVisible(Find(Component::Draw3D2)));
  Click(Find(Component::BImportar));
  ASSERT_TRUE(DismissMessageBox(program_->id()));  // the instruction
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "no-existe.xml").native()));
  const auto missing = DismissMessageBox(program_->id());
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->text, L"No existe archivo XML o Solución.");
  EXPECT_EQ(program_->Wait(), 0u);
  EXPECT_EQ(Result(), "[Transformadores]\r\nTransformado=-1\r\n");
}

TEST_F(Win32HostedTest, ClosedWithoutARunGivesZero) {
  ASSERT_NE(StartHosted(L"exportar"), nullptr);
  ::PostMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_->Wait(), 0u);
  EXPECT_EQ(Result(), "[Transformadores]\r\nTransformado=0\r\n");
}

// The host goes away under the program: it ends as a closed window does,
// leaving 0 for a host that waits on the file.
TEST_F(Win32HostedTest, HostGoneEndsTheProgramWithTheClosingResult) {
  ASSERT_NE(StartHosted(L"importar"), nullptr);
  ::PostMessageW(hostWindow_, WM_CLOSE, 0, 0);  // the host closes its window
  EXPECT_EQ(program_->Wait(), 0u);
  EXPECT_EQ(Result(), "[Transformadores]\r\nTransformado=0\r\n");

  std::filesystem::remove(copy_.folder() / "Vormelan.ini");
  host_ = std::make_unique<Process>(BuildPath(TRANSVORMOS_TEST_HOST), std::vector<std::wstring>{});
  hostWindow_ = WaitFor([&] { return TopLevelWindow(host_->id(), L"TestHost", L"Anfitrión"); });
  ASSERT_NE(StartHosted(L"exportar"), nullptr);
  Click(Find(Component::BExportar));
  ASSERT_NE(WaitFor([&] { return TopLevelWindow(program_->id(), L"#32770", L"Archivo XML"); }),
            nullptr);
  host_->Kill();  // the host's process dies while the dialog is open
  EXPECT_EQ(program_->Wait(), 0u);
  EXPECT_EQ(Result(), "[Transformadores]\r\nTransformado=0\r\n");
}

// The host closes its window while "No existe archivo" is up: the run's
// outcome, -1, is what the program leaves.
TEST_F(Win32HostedTest, HostGoneWhileAMissingFileIsToldGivesMinusOne) {
  ASSERT_NE(StartHosted(L"exportar"), nullptr);
  Click(Find(Component::BExportar));
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "no-existe.xml").native()));
  ASSERT_NE(WaitFor([&] { return TopLevelWindow(program_->id(), L"#32770", L"TransVormosSigad"); }),
            nullptr);
  ::PostMessageW(hostWindow_, WM_CLOSE, 0, 0);
  EXPECT_EQ(host_->Wait(), 0u) << "the host is not held up";
  EXPECT_EQ(program_->Wait(), 0u);
  EXPECT_EQ(Result(), "[Transformadores]\r\nTransformado=-1\r\n");
}

// A result file that cannot be written (a folder in its place) is told at
// the start and, at the end, only once the window is gone: the program
// always closes, and never holds up the host's own call that closes its
// window.
TEST_F(Win32HostedTest, AnUnwritableResultIsToldOnceTheWindowIsGone) {
  std::filesystem::create_directory(copy_.folder() / "Vormelan.ini");
  const std::wstring unwritable =
      L"Unable to write to " + (copy_.folder() / "Vormelan.ini").native() + L".";
  auto startHosted = [&](const std::wstring& mode) {
    program_ = copy_.Start({mode, Hex(hostWindow_)});
    const auto atStart = DismissMessageBox(program_->id());
    EXPECT_TRUE(atStart && atStart->text == unwritable) << (atStart ? atStart->text : L"none");
    window_ = WaitFor([&] {
      const HWND child = ::FindWindowExW(hostWindow_, nullptr, L"TMForm", nullptr);
      return ::IsWindowVisible(child) ? child : nullptr;
    });
    return window_;
  };
  ASSERT_NE(startHosted(L"exportar"), nullptr);
  Click(Find(Component::BExportar));
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "centro.xml").native()));
  const auto done = DismissMessageBox(program_->id());
  ASSERT_TRUE(done);
  EXPECT_EQ(done->text, L"Proceso finalizado");
  ASSERT_NE(WaitFor([&] { return ::IsWindow(window_) ? nullptr : hostWindow_; }), nullptr)
      << "the window closes";
  const auto atEnd = DismissMessageBox(program_->id());
  ASSERT_TRUE(atEnd);
  EXPECT_EQ(atEnd->text, unwritable);
  EXPECT_EQ(program_->Wait(), 1u);

  // The host closes its window: its call returns, and the program tells
  // afterwards.
  ASSERT_NE(startHosted(L"importar"), nullptr);
  ::PostMessageW(hostWindow_, WM_CLOSE, 0, 0);
  EXPECT_EQ(host_->Wait(), 0u) << "the host is not held up";
  const auto afterHost = DismissMessageBox(program_->id());
  ASSERT_TRUE(afterHost);
  EXPECT_EQ(afterHost->text, unwritable);
  EXPECT_EQ(program_->Wait(), 1u);
}

// A handle that does not convert, or that names no window: reported, then
// an ordinary stand-alone window. The result file holds 0 from the start,
// whatever an earlier start left there, and the window writes nothing more.
TEST_F(Win32HostedTest, BadHandlesAreReportedThenTheStartIsStandAlone) {
  ASSERT_FALSE(::IsWindow(reinterpret_cast<HWND>(0x12345))) << "0x12345 is a window here";
  const std::pair<std::vector<std::wstring>, std::wstring> cases[] = {
      {{L"importar", L"0x1A2B"}, L"'$0x1A2B' no es un valor entero válido."},
      {{L"exportar", L"12345"}, L"'$12345' no es un identificador de ventana válido."},
  };
  for (const auto& [arguments, message] : cases) {
    WriteFile(copy_.folder() / "Vormelan.ini", "[Transformadores]\r\nTransformado=1\r\n");
    program_ = copy_.Start(arguments);
    const auto error = DismissMessageBox(program_->id());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text, message);
    window_ = WaitFor([&] { return TopLevelWindow(program_->id(), L"TMForm", nullptr); });
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(::GetWindowLongW(window_, GWL_STYLE) & WS_CAPTION) << "a window of its own";
    EXPECT_TRUE(::IsWindowVisible(Find(Component::Draw3D2)));
    EXPECT_TRUE(::IsWindowVisible(Find(Component::Draw3D3)));
    Click(Find(Component::BClose));
    EXPECT_EQ(program_->Wait(), 0u);
    EXPECT_EQ(Result(), "[Transformadores]\r\nTransformado=0\r\n");
  }
  // A window that has gone since the host named it: the same.
  WriteFile(copy_.folder() / "Vormelan.ini", "[Transformadores]\r\nTransformado=1\r\n");
  const HWND gone = hostWindow_;
  ::PostMessageW(hostWindow_, WM_CLOSE, 0, 0);
  ASSERT_EQ(host_->Wait(), 0u);
  ASSERT_FALSE(::IsWindow(gone));
  program_ = copy_.Start({L"exportar", Hex(gone)});
  ASSERT_TRUE(DismissMessageBox(program_->id()));
  window_ = WaitFor([&] { return TopLevelWindow(program_->id(), L"TMForm", nullptr); });
  ASSERT_NE(window_, nullptr);
  Click(Find(Component::BClose));
  EXPECT_EQ(program_->Wait(), 0u);
  EXPECT_EQ(Result(), "[Transformadores]\r\nTransformado=0\r\n");
}

}  // namespace
}  // namespace tv::test
