#include "driver.h"

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "utf8_path.h"

namespace tv::test {
namespace {

// How often a wait looks again.
constexpr auto kPollInterval = 20ms;

std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  for (const wchar_t c : argument) {
    if (c == L'"') quoted += L'\\';
    quoted += c;
  }
  return quoted + L"\"";
}

// The test's environment with `changes` ("NAME=value" each, in place of
// the variable of that name), as CreateProcessW takes it.
std::wstring EnvironmentWith(const std::vector<std::wstring>& changes) {
  auto nameOf = [](std::wstring_view entry) { return entry.substr(0, entry.find(L'=', 1)); };
  std::wstring block;
  if (wchar_t* current = ::GetEnvironmentStringsW()) {
    for (const wchar_t* entry = current; *entry; entry += std::wcslen(entry) + 1) {
      const bool changed = std::any_of(changes.begin(), changes.end(), [&](const auto& change) {
        return ::_wcsicmp(std::wstring(nameOf(change)).c_str(),
                          std::wstring(nameOf(entry)).c_str()) == 0;
      });
      if (!changed) block.append(entry).push_back(L'\0');
    }
    ::FreeEnvironmentStringsW(current);
  }
  for (const std::wstring& entry : changes) block.append(entry).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

// The text on the clipboard now; empty when there is none.
std::wstring ClipboardNow() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return text;
  if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

}  // namespace

Process::Process(const std::filesystem::path& program, const std::vector<std::wstring>& arguments,
                 const std::vector<std::wstring>& environment) {
  std::wstring commandLine = Quoted(program.native());
  for (const std::wstring& argument : arguments) commandLine += L" " + Quoted(argument);
  std::wstring block = EnvironmentWith(environment);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &started)) {
    ::CloseHandle(started.hThread);
    process_ = started.hProcess;
    id_ = started.dwProcessId;
  }
}

Process::~Process() {
  if (!process_) return;
  if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) Kill();
  ::CloseHandle(process_);
}

std::optional<DWORD> Process::Wait(std::chrono::milliseconds deadline) {
  if (!process_ ||
      ::WaitForSingleObject(process_, static_cast<DWORD>(deadline.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process_, &code);
  return code;
}

void Process::Kill() {
  ::TerminateProcess(process_, 99);
  ::WaitForSingleObject(process_, static_cast<DWORD>(kDeadline.count()));
}

HWND WaitFor(const std::function<HWND()>& found, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (const HWND window = found()) return window;
    if (std::chrono::steady_clock::now() > end) return nullptr;
    std::this_thread::sleep_for(kPollInterval);
  }
}

HWND TopLevelWindow(DWORD processId, const wchar_t* className, const wchar_t* title) {
  struct Search {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* title;
    HWND found = nullptr;
  } search{processId, className, title};
  ::EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(parameter);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != s.processId || !::IsWindowVisible(window)) return TRUE;
        if (s.className && ClassOf(window) != s.className) return TRUE;
        if (s.title && TextOf(window) != s.title) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND Control(HWND window, int id) {
  for (const HWND child : Descendants(window)) {
    if (::GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1,
                    L'\0');
  const LRESULT length =
      ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::wstring ClassOf(HWND window) {
  std::wstring name(256, L'\0');
  name.resize(static_cast<std::size_t>(
      ::GetClassNameW(window, name.data(), static_cast<int>(name.size()))));
  return name;
}

RECT PlaceIn(HWND window, HWND ancestor) {
  RECT place;
  ::GetWindowRect(window, &place);
  ::MapWindowPoints(HWND_DESKTOP, ancestor, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

SIZE ClientSize(HWND window) {
  RECT client;
  ::GetClientRect(window, &client);
  return {client.right, client.bottom};
}

void Click(HWND button) { ::PostMessageW(button, BM_CLICK, 0, 0); }

void Type(HWND edit, const std::wstring& text) {
  for (const wchar_t c : text) ::SendMessageW(edit, WM_CHAR, c, 1);
}

void Press(WORD key, std::initializer_list<WORD> held) {
  std::vector<INPUT> keys;
  auto add = [&keys](WORD code, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    keys.push_back(input);
  };
  for (const WORD modifier : held) add(modifier, false);
  add(key, false);
  add(key, true);
  for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier) {
    add(*modifier, true);
  }
  ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

std::optional<std::wstring> ClipboardText(std::chrono::milliseconds deadline) {
  std::wstring text;
  // WaitFor waits for a window: any says that the text has come.
  const HWND came = WaitFor(
      [&] {
        text = ClipboardNow();
        return text.empty() ? nullptr : ::GetDesktopWindow();
      },
      deadline);
  if (!came) return std::nullopt;
  return text;
}

void EmptyClipboard() {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

std::optional<MessageBoxSeen> DismissMessageBox(DWORD processId, std::chrono::milliseconds deadline,
                                                const std::function<void(HWND box)>& whileShown) {
  const HWND box =
      WaitFor([&] { return TopLevelWindow(processId, L"#32770", L"TransVormosSigad"); }, deadline);
  if (!box) return std::nullopt;
  MessageBoxSeen seen;
  // The message is the first text shown. A task dialog (under Wine: a
  // dialog of plain controls) holds its details in a text hidden until its
  // expander, an owner-drawn button, is pressed.
  HWND expander = nullptr;
  std::vector<HWND> hidden;
  for (const HWND child : Descendants(box)) {
    const std::wstring kind = ClassOf(child);
    if (kind == L"Static" && !TextOf(child).empty()) {
      if (!::IsWindowVisible(child)) {
        hidden.push_back(child);
      } else if (seen.text.empty()) {
        seen.text = TextOf(child);
      }
    } else if (kind == L"Button" &&
               (::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) {
      expander = child;
    }
  }
  if (expander) {
    seen.expand = TextOf(expander);
    Click(expander);
    const HWND details = WaitFor([&]() -> HWND {
      for (const HWND text : hidden) {
        if (::IsWindowVisible(text)) return text;
      }
      return nullptr;
    });
    if (details) seen.details = TextOf(details);
    seen.collapse = TextOf(expander);
  }
  if (whileShown) whileShown(box);
  const HWND button = ::GetDlgItem(box, IDOK);
  seen.button = TextOf(button);
  Click(button);
  // Gone before anything else is looked for, so that it is not found again.
  WaitFor([&] { return ::IsWindow(box) ? nullptr : button; });
  return seen;
}

bool AnswerOpenDialog(DWORD processId, const std::wstring& file, std::wstring* shown) {
  const HWND dialog = WaitFor([&] { return TopLevelWindow(processId, L"#32770", L"Archivo XML"); });
  if (!dialog) return false;
  // The file name box: an edit (edt1), or one inside the combo box cmb13.
  HWND name = nullptr;
  for (const HWND child : Descendants(dialog)) {
    const int id = ::GetDlgCtrlID(child);
    if (ClassOf(child) == L"Edit" && (id == 0x480 || id == 0x47C)) {
      name = child;
      break;
    }
  }
  if (!name) return false;
  if (shown) *shown = TextOf(name);
  ::SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  Type(name, file);
  Click(::GetDlgItem(dialog, IDOK));
  return true;
}

std::filesystem::path BuildPath(const char* linuxPath) {
  return L"Z:" + platform::PathFromUtf8(linuxPath).make_preferred().native();
}

ProgramCopy::ProgramCopy() {
  std::random_device random;
  folder_ =
      std::filesystem::temp_directory_path() / ("transvormos-programa-" + std::to_string(random()));
  std::filesystem::create_directories(folder_);
  std::filesystem::copy_file(BuildPath(TRANSVORMOS_WIN32_PROGRAM), exe());
  std::filesystem::copy_file(BuildPath(TRANSVORMOS_HELP_FILE), folder_ / "SIGAD.chm");
  std::filesystem::copy_file(BuildPath(TRANSVORMOS_RECORDING_HHCTRL), folder_ / "hhctrl.ocx");
}

ProgramCopy::~ProgramCopy() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::unique_ptr<Process> ProgramCopy::Start(const std::vector<std::wstring>& arguments) const {
  return std::make_unique<Process>(
      exe(), arguments,
      std::vector<std::wstring>{L"TRANSVORMOS_HELP_CALLS=" +
                                (folder_ / "help-calls.txt").native()});
}

std::string ProgramCopy::HelpCalls() const {
  std::ifstream in(folder_ / "help-calls.txt", std::ios::binary);
  std::ostringstream calls;
  calls << in.rdbuf();
  return calls.str();
}

}  // namespace tv::test
