// What the tests of the Win32 face use to drive its programs as a person
// would, from another process, through the window system's own functions:
// starting a program, finding its windows, reading what they show, pressing
// buttons and typing. Every wait polls with a generous deadline or waits on
// the process itself; nothing depends on how fast the machine is.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv::test {

using namespace std::chrono_literals;

// How long a test waits for what a person would see at once.
inline constexpr std::chrono::milliseconds kDeadline = 30s;

// A program started by a test; ended with the test if it still runs.
class Process {
 public:
  // Starts `program` with `arguments` (each quoted as needed), with
  // `environment` ("NAME=value") added to the test's own.
  Process(const std::filesystem::path& program, const std::vector<std::wstring>& arguments,
          const std::vector<std::wstring>& environment = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  DWORD id() const { return id_; }
  // Its exit code once it has ended; nothing when it still runs after
  // `deadline`.
  std::optional<DWORD> Wait(std::chrono::milliseconds deadline = kDeadline);
  // Ends it at once, as the system ends a program that crashes.
  void Kill();

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Calls `found` until it gives a window or `deadline` passes; null then.
HWND WaitFor(const std::function<HWND()>& found, std::chrono::milliseconds deadline = kDeadline);

// A visible top-level window of the process with this class and title
// (either may be null: any), or null.
HWND TopLevelWindow(DWORD processId, const wchar_t* className, const wchar_t* title);

// Every window below `window`, at any depth, in the order the system keeps.
std::vector<HWND> Descendants(HWND window);
// The first window below `window` with this control id, or null.
HWND Control(HWND window, int id);

std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// Where `window` lies in the client area of `ancestor`.
RECT PlaceIn(HWND window, HWND ancestor);
SIZE ClientSize(HWND window);

// Presses a button as a click does; returns at once.
void Click(HWND button);
// Types `text` into an edit control, one character after another.
void Type(HWND edit, const std::wstring& text);

// Presses and lets go of `key` with the modifier keys `held` (VK_SHIFT,
// VK_CONTROL...) held down, as the keyboard sends them to the window that
// has the focus.
void Press(WORD key, std::initializer_list<WORD> held = {});

// The text on the clipboard, once there is some; nothing after `deadline`.
std::optional<std::wstring> ClipboardText(std::chrono::milliseconds deadline = kDeadline);
// Leaves the clipboard empty.
void EmptyClipboard();

// A message box of the program, shown: its caption "TransVormosSigad", its
// text and its button's; the box is then dismissed with that button, and
// gone when this returns. A task dialog with details folded away has them
// unfolded first by its expander, as a person does.
struct MessageBoxSeen {
  std::wstring text;
  std::wstring button;
  // The folded text, read once unfolded; empty for a plain message box.
  std::wstring details;
  // The expander's text folded and unfolded ("Ver detalles", "Ocultar
  // detalles"); empty for a plain message box.
  std::wstring expand, collapse;
};
// `whileShown`, when given, gets the box after its details are unfolded and
// before it is dismissed.
std::optional<MessageBoxSeen> DismissMessageBox(
    DWORD processId, std::chrono::milliseconds deadline = kDeadline,
    const std::function<void(HWND box)>& whileShown = {});

// Answers the open dialog "Archivo XML" of the process: types `file` as its
// file name and presses its "open" button; `shown`, when given, receives
// the file name the dialog offered. False when no dialog came.
bool AnswerOpenDialog(DWORD processId, const std::wstring& file, std::wstring* shown = nullptr);

// A path of the build (a Linux path, as CMake wrote it) as Windows names it
// under Wine: on the drive that stands for the root.
std::filesystem::path BuildPath(const char* linuxPath);

// A copy of the desktop program in a folder of its own, as an installation
// has it: TransVormosSigad.exe and SIGAD.chm, and, in place of the system's
// HTML Help, the recording stand-in, which writes each call it gets to
// help-calls.txt in that folder.
class ProgramCopy {
 public:
  ProgramCopy();
  ~ProgramCopy();
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path exe() const { return folder_ / "TransVormosSigad.exe"; }
  // Starts the copy with `arguments`.
  std::unique_ptr<Process> Start(const std::vector<std::wstring>& arguments = {}) const;
  // The calls of HTML Help so far, one line "owner|file|command|data" each.
  std::string HelpCalls() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace tv::test
