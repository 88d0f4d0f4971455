// The program as the timetabling product uses it, on a real X server: started
// with a mode word and a host window's id, it sits inside that window; the
// user clicks "Aceptar", picks the SIGAD file and dismisses the message; the
// host then finds the tables and the outcome in Vormelan.ini.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <regex>

#include "test_support.h"

namespace tv {
namespace {

// Runs a command in the background; its process id. With `output`, the
// command's standard output comes through a pipe whose reading end is put
// there.
pid_t Start(const std::string& command, int* output = nullptr) {
  int ends[2] = {-1, -1};
  if (output && ::pipe(ends) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    if (output) {
      ::dup2(ends[1], STDOUT_FILENO);
      ::close(ends[0]);
      ::close(ends[1]);
    }
    ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (output) {
    ::close(ends[1]);
    *output = ends[0];
  }
  return pid;
}

// The first line the command writes on that pipe, which it writes once it is
// ready; the pipe is closed after it. Empty when nothing comes within ten
// seconds.
std::string FirstLine(int output) {
  std::string line;
  pollfd readable{output, POLLIN, 0};
  char c = 0;
  while (::poll(&readable, 1, 10000) == 1 && ::read(output, &c, 1) == 1 && c != '\n') line += c;
  ::close(output);
  return line;
}

// The exit status of `pid` once it has ended; -2 when it is still running
// after ten seconds. Waits on the process itself, not on a clock.
int ExitStatus(pid_t& pid) {
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0) return -1;
  pollfd ended{handle, POLLIN, 0};
  const int ready = ::poll(&ended, 1, 10000);
  ::close(handle);
  if (ready != 1) return -2;
  int status = 0;
  ::waitpid(pid, &status, 0);
  pid = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostedIntegrationTest : public ::testing::Test {
 protected:
  explicit HostedIntegrationTest(std::string screen = "1024x768x24") : screen_(std::move(screen)) {}
  void SetUp() override {
    // Xvfb picks a free display and names it once it takes connections.
    int ready = -1;
    xvfb_ = Start("Xvfb -displayfd 1 -screen 0 " + screen_ + " -nolisten tcp", &ready);
    display_ = ":" + FirstLine(ready);
    ASSERT_NE(display_, ":") << "no X server";
    const std::string bin = std::getenv("TRANSVORMOS_APP_BIN");
    // A copy of the program, so that its Vormelan.ini lands in the test folder.
    std::filesystem::create_directories(dir_ / "programa");
    std::filesystem::copy_file(bin + "/TransVormosSigad", program_);
    std::filesystem::create_directories(dir_ / "wine" / "drive_c" / "VTEMP");
    std::filesystem::copy_file(test::DataDir() / ".." / ".." / "samples" / "centro.xml",
                               dir_ / "centro.xml");
    StartHost();
    ASSERT_FALSE(hostId_.empty());
  }
  // A new host window, in place of the one there may be, on the display's
  // screen `screen`.
  void StartHost(const std::string& screen = "0") {
    EndProcess(host_);
    int id = -1;
    host_ = Start("env DISPLAY=" + display_ + "." + screen + " " +
                      std::getenv("TRANSVORMOS_APP_BIN") + "/../tests/app/test_host_window",
                  &id);
    hostId_ = FirstLine(id);
  }
  static void EndProcess(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
  }
  void TearDown() override {
    for (pid_t* pid : {&app_, &host_, &xvfb_}) EndProcess(*pid);
  }
  std::string X(const std::string& command) {
    return test::Run("DISPLAY=" + display_ + " " + command);
  }
  // Starts the program hosted in the test's host window, in `mode`.
  void StartProgram(const std::string& mode) { StartWith(mode + " " + hostId_); }
  void StartWith(const std::string& arguments, const std::string& environment = "") {
    app_ = Start("env DISPLAY=" + display_ + " WINEPREFIX=" + (dir_ / "wine").string() +
                 " LC_ALL=es_ES.UTF-8 XDG_RUNTIME_DIR=" + dir_.path().string() +
                 " XDG_CONFIG_HOME=" + (dir_ / "config").string() + " " + environment + " " +
                 program_.string() + " " + arguments + " 2> " + (dir_ / "app.log").string());
  }
  // The id of the window with this exact title, once the X server has it;
  // xdotool waits for it. Empty after ten seconds without it.
  std::string Window(const std::string& title) {
    const std::string ids =
        X("timeout 10 xdotool search --sync --onlyvisible --name '^" + title + "$' 2>/dev/null");
    return ids.substr(0, ids.find('\n'));
  }
  // Answers the dialog with a file name, then dismisses the message boxes
  // (DismissUntilTheEnd) and returns what that does.
  int PickFileAndDismiss(const std::string& file) {
    const std::string dialog = Window("Archivo XML");
    if (dialog.empty()) return -3;
    X("xdotool windowfocus --sync " + dialog + " type --delay 5 '" + file + "'");
    X("xdotool key --window " + dialog + " Return");
    return DismissUntilTheEnd();
  }
  // Dismisses the program's message boxes with "Aceptar" as a person would,
  // again while one is there and the program has not ended (a box may not
  // take the first key it is sent); returns the program's exit status, or
  // -2 when it is still running after ten seconds.
  int DismissUntilTheEnd() {
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, app_, 0));
    pollfd ended{handle, POLLIN, 0};
    for (int i = 0; i < 100 && ::poll(&ended, 1, 0) == 0; ++i) {
      const std::string box = Window("TransVormosSigad");
      if (!box.empty()) X("xdotool key --window " + box + " Return 2>/dev/null");
      ::poll(&ended, 1, 100);  // returns as soon as the program ends
    }
    ::close(handle);
    return ExitStatus(app_);
  }

  std::string screen_;
  test::TempDir dir_;
  std::filesystem::path program_ = dir_ / "programa" / "TransVormosSigad";
  std::string display_, hostId_;
  pid_t xvfb_ = 0, host_ = 0, app_ = 0;
};

TEST_F(HostedIntegrationTest, ConvertsInsideTheHostWindow) {
  StartProgram("exportar");
  ASSERT_FALSE(Window("Exportar e importar datos entre Vormelan y SIGAD").empty());
  const std::string tree = X("xwininfo -tree -id 0x" + hostId_);
  ASSERT_FALSE(tree.empty()) << X("xwininfo -root -tree");
  std::smatch child;
  ASSERT_TRUE(std::regex_search(
      tree, child,
      std::regex(
          R"((0x[0-9a-f]+) "Exportar e importar datos entre Vormelan y SIGAD".*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+))")))
      << tree;
  EXPECT_EQ(child[2].str() + "x" + child[3].str(), "632x266");
  EXPECT_EQ(child[4].str() + "," + child[5].str(), "0,0") << "at the host's top-left corner";
  const std::string frame = X("xwininfo -id " + child[1].str());
  EXPECT_NE(frame.find("Border width: 0"), std::string::npos) << frame;

  // "Aceptar" of the SIGAD-to-timetable panel, which fills the window.
  X("xdotool mousemove --window " + child[1].str() + " 140 132 click 1");
  EXPECT_EQ(PickFileAndDismiss((dir_ / "centro.xml").string()), 0)
      << "the window closes after the run\n"
      << test::ReadFile(dir_ / "app.log");
  for (const char* table : {"ASIGNOMT", "PROFT", "AULAT", "GRUPOST", "ASIGT"}) {
    EXPECT_TRUE(std::filesystem::exists(dir_ / "wine" / "drive_c" / "VTEMP" /
                                        (std::string(table) + ".DBF")))
        << table;
  }
  EXPECT_EQ(test::ReadFile(dir_ / "programa" / "Vormelan.ini"),
            "[Transformadores]\r\nTransformado=1\r\n");
}

TEST_F(HostedIntegrationTest, MissingFileGivesMinusOne) {
  StartProgram("exportar");
  std::string ours = Window("Exportar e importar datos entre Vormelan y SIGAD");
  ASSERT_FALSE(ours.empty());
  X("xdotool mousemove --window " + ours + " 140 132 click 1");
  EXPECT_EQ(PickFileAndDismiss((dir_ / "no-existe.xml").string()), 0)
      << test::ReadFile(dir_ / "app.log");
  EXPECT_EQ(test::ReadFile(dir_ / "programa" / "Vormelan.ini"),
            "[Transformadores]\r\nTransformado=-1\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "wine" / "drive_c" / "VTEMP" / "ASIGT.DBF"));
}

// Embedded, the window takes the keyboard when it appears: Enter, typed as
// a person types it, presses the panel's "Aceptar".
TEST_F(HostedIntegrationTest, KeyboardAloneDrivesTheHostedRun) {
  StartProgram("exportar");
  ASSERT_FALSE(Window("Exportar e importar datos entre Vormelan y SIGAD").empty());
  X("xdotool key Return");
  EXPECT_EQ(PickFileAndDismiss((dir_ / "no-existe.xml").string()), 0)
      << test::ReadFile(dir_ / "app.log");
  EXPECT_EQ(test::ReadFile(dir_ / "programa" / "Vormelan.ini"),
            "[Transformadores]\r\nTransformado=-1\r\n");
}

// The host goes away while the program sits in it: the program ends as a
// closed window does, leaving 0 for a host that waits on the file.
TEST_F(HostedIntegrationTest, HostGoneEndsTheProgramWithTheClosingResult) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"the host destroys its window", [&] { X("xdotool windowclose 0x" + hostId_); }},
      {"the host's process dies", [&] { EndProcess(host_); }},
  };
  for (const auto& [way, end] : ways) {
    SCOPED_TRACE(way);
    StartHost();
    std::filesystem::remove(dir_ / "programa" / "Vormelan.ini");
    StartProgram("importar");
    ASSERT_FALSE(Window("Exportar e importar datos entre Vormelan y SIGAD").empty());
    end();
    EXPECT_EQ(ExitStatus(app_), 0) << test::ReadFile(dir_ / "app.log");
    EXPECT_EQ(test::ReadFile(dir_ / "programa" / "Vormelan.ini"),
              "[Transformadores]\r\nTransformado=0\r\n");
  }
}

// The host goes away while the program waits in its open dialog: the run
// that the closed dialog lets go on leaves the result as it was.
TEST_F(HostedIntegrationTest, HostGoneDuringTheDialogKeepsTheClosingResult) {
  StartProgram("exportar");
  ASSERT_FALSE(Window("Exportar e importar datos entre Vormelan y SIGAD").empty());
  X("xdotool key Return");
  ASSERT_FALSE(Window("Archivo XML").empty());
  EndProcess(host_);
  EXPECT_EQ(ExitStatus(app_), 0) << test::ReadFile(dir_ / "app.log");
  EXPECT_EQ(test::ReadFile(dir_ / "programa" / "Vormelan.ini"),
            "[Transformadores]\r\nTransformado=0\r\n");
}

// A result file that cannot be written (a folder in its place) is told at
// the start and, once the host's window has gone with the program's, at the
// end, which has status 1.
TEST_F(HostedIntegrationTest, AnUnwritableResultIsToldOnceTheWindowIsGone) {
  std::filesystem::create_directory(dir_ / "programa" / "Vormelan.ini");
  StartProgram("exportar");
  const std::string atStart = Window("TransVormosSigad");
  ASSERT_FALSE(atStart.empty()) << test::ReadFile(dir_ / "app.log");
  X("xdotool key --window " + atStart + " Return");
  ASSERT_FALSE(Window("Exportar e importar datos entre Vormelan y SIGAD").empty())
      << test::ReadFile(dir_ / "app.log");
  X("xdotool windowclose 0x" + hostId_);
  EXPECT_EQ(DismissUntilTheEnd(), 1) << test::ReadFile(dir_ / "app.log");
}

// A handle that converts but names no window: reported, then an ordinary
// stand-alone window with its caption, which closes and ends the program.
// The result file holds 0 from the start, whatever an earlier start left.
TEST_F(HostedIntegrationTest, HandleOfNoWindowStartsStandAlone) {
  ASSERT_NE(X("xwininfo -id 0x12345 >/dev/null 2>&1 || echo none"), "")
      << "0x12345 is a window here";
  test::WriteFile(dir_ / "programa" / "Vormelan.ini", "[Transformadores]\r\nTransformado=1\r\n");
  StartWith("exportar 12345");
  const std::string box = Window("TransVormosSigad");
  ASSERT_FALSE(box.empty()) << test::ReadFile(dir_ / "app.log");
  X("xdotool key --window " + box + " Return");
  const std::string ours = Window("Exportar e importar datos entre Vormelan y SIGAD");
  ASSERT_FALSE(ours.empty());
  const std::string tree = X("xwininfo -children -id " + ours);
  EXPECT_NE(tree.find("Parent window id: 0x"), std::string::npos) << tree;
  EXPECT_NE(tree.find("(the root window)", tree.find("Parent window id")), std::string::npos)
      << "a window of its own: " << tree;
  X("xdotool windowfocus --sync " + ours + " key alt+s");
  EXPECT_EQ(ExitStatus(app_), 0) << test::ReadFile(dir_ / "app.log");
  EXPECT_EQ(test::ReadFile(dir_ / "programa" / "Vormelan.ini"),
            "[Transformadores]\r\nTransformado=0\r\n");
}

// A host window on the display's other screen, where the main window cannot
// go: reported, then an ordinary stand-alone window on the program's own
// screen.
class TwoScreensTest : public HostedIntegrationTest {
 protected:
  TwoScreensTest() : HostedIntegrationTest("1024x768x24 -screen 1 800x600x24") {}
};

TEST_F(TwoScreensTest, HostOnAnotherScreenStartsStandAlone) {
  StartHost("1");
  ASSERT_FALSE(hostId_.empty());
  test::WriteFile(dir_ / "programa" / "Vormelan.ini", "[Transformadores]\r\nTransformado=1\r\n");
  StartProgram("importar");
  const std::string box = Window("TransVormosSigad");
  ASSERT_FALSE(box.empty()) << test::ReadFile(dir_ / "app.log");
  X("xdotool key --window " + box + " Return");
  const std::string ours = Window("Exportar e importar datos entre Vormelan y SIGAD");
  ASSERT_FALSE(ours.empty());
  const std::string tree = X("xwininfo -children -id " + ours);
  EXPECT_NE(tree.find("(the root window)", tree.find("Parent window id")), std::string::npos)
      << tree;
  X("xdotool windowfocus --sync " + ours + " key alt+s");
  EXPECT_EQ(ExitStatus(app_), 0) << test::ReadFile(dir_ / "app.log");
  EXPECT_EQ(test::ReadFile(dir_ / "programa" / "Vormelan.ini"),
            "[Transformadores]\r\nTransformado=0\r\n");
}

// At a scale factor of 2 the window is twice as large in the screen's
// pixels, and still wholly on a 1280x1024 screen.
class ScaledScreenTest : public HostedIntegrationTest {
 protected:
  ScaledScreenTest() : HostedIntegrationTest("1280x1024x24") {}
};

TEST_F(ScaledScreenTest, WindowStaysOnTheScreen) {
  StartWith("", "QT_SCALE_FACTOR=2");
  const std::string ours = Window("Exportar e importar datos entre Vormelan y SIGAD");
  ASSERT_FALSE(ours.empty()) << test::ReadFile(dir_ / "app.log");
  const std::string info = X("xwininfo -id " + ours);
  std::smatch at;
  ASSERT_TRUE(std::regex_search(
      info, at,
      std::regex(
          R"(Absolute upper-left X:\s+(-?\d+)\s+Absolute upper-left Y:\s+(-?\d+)[\s\S]*Width: (\d+)\s+Height: (\d+))")))
      << info;
  const int left = std::stoi(at[1]), top = std::stoi(at[2]), width = std::stoi(at[3]),
            height = std::stoi(at[4]);
  EXPECT_EQ(width, 1264);
  EXPECT_EQ(height, 532);
  EXPECT_GE(left, 0);
  EXPECT_GE(top, 0);
  EXPECT_LE(left + width, 1280) << info;
  EXPECT_LE(top + height, 1024) << info;
}

}  // namespace
}  // namespace tv
