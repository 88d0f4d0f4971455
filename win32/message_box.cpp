#include "message_box.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "wide_text.h"

namespace tv {
namespace {

// MessageBox names its button in the language of Windows; the hook renames
// it as the box appears.
LRESULT CALLBACK NameTheButton(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    ::SetDlgItemTextW(reinterpret_cast<HWND>(wParam), IDOK, L"Aceptar");
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Lines end in CR LF in the controls and the clipboard of Windows.
std::wstring WindowsLines(std::string_view utf8) {
  std::wstring text;
  for (const wchar_t c : Wide(utf8)) {
    if (c == L'\n' && (text.empty() || text.back() != L'\r')) text += L'\r';
    text += c;
  }
  return text;
}

// The length of the longest line of `text`, in characters.
UINT LongestLine(std::wstring_view text) {
  std::size_t longest = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(L'\n', start), text.size());
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return static_cast<UINT>(longest);
}

// The task dialog's width, in dialog units, for `details` unfolded: wide
// enough for each line to stay one (a character of text is about three and
// a half dialog units wide), but no wider than the screen.
UINT WidthFor(std::wstring_view details) {
  // A dialog unit is a quarter of the dialog font's average character.
  const int unit = std::max<int>(1, LOWORD(::GetDialogBaseUnits()));
  const auto screen = static_cast<UINT>(::GetSystemMetrics(SM_CXSCREEN) * 4 / unit);
  return std::min(7 * std::min(LongestLine(details), screen) / 2 + 16, screen);
}

// What Ctrl+C copies while the task dialog is up: its message and details.
std::wstring copied;

void CopyToClipboard(HWND owner, const std::wstring& text) {
  if (!::OpenClipboard(owner)) return;
  ::EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* to = ::GlobalLock(memory)) {
      std::memcpy(to, text.c_str(), bytes);
      ::GlobalUnlock(memory);
      if (!::SetClipboardData(CF_UNICODETEXT, memory)) ::GlobalFree(memory);
    } else {
      ::GlobalFree(memory);
    }
  }
  ::CloseClipboard();
}

LRESULT CALLBACK CopyOnControlC(int code, WPARAM key, LPARAM flags) {
  // Key down, not a repeat, with Ctrl held.
  const bool pressed = (flags & (1u << 31)) == 0 && (flags & (1u << 30)) == 0;
  if (code == HC_ACTION && pressed && key == 'C' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    CopyToClipboard(::GetActiveWindow(), copied);
  }
  return ::CallNextHookEx(nullptr, code, key, flags);
}

}  // namespace

void ShowMessageBoxWithDetails(HWND owner, std::string_view utf8Text,
                               std::string_view utf8Details) {
  const std::wstring title = Wide(kApplicationTitle);
  const std::wstring content = WindowsLines(utf8Text);
  const std::wstring details = WindowsLines(utf8Details);
  const TASKDIALOG_BUTTON button{IDOK, L"Aceptar"};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
  config.pszWindowTitle = title.c_str();
  config.pszContent = content.c_str();
  config.pszExpandedInformation = details.c_str();
  config.cxWidth = WidthFor(details);
  config.pszCollapsedControlText = L"Ver detalles";
  config.pszExpandedControlText = L"Ocultar detalles";
  config.cButtons = 1;
  config.pButtons = &button;
  config.nDefaultButton = IDOK;
  copied = content + L"\r\n\r\n" + details;
  const HHOOK hook =
      ::SetWindowsHookExW(WH_KEYBOARD, CopyOnControlC, nullptr, ::GetCurrentThreadId());
  ::TaskDialogIndirect(&config, nullptr, nullptr, nullptr);
  if (hook) ::UnhookWindowsHookEx(hook);
}

void ShowMessageBox(HWND owner, std::string_view utf8Text, bool error) {
  const HHOOK hook = ::SetWindowsHookExW(WH_CBT, NameTheButton, nullptr, ::GetCurrentThreadId());
  ::MessageBoxW(owner, Wide(utf8Text).c_str(), Wide(kApplicationTitle).c_str(),
                MB_OK | (error ? MB_ICONERROR : 0));
  if (hook) ::UnhookWindowsHookEx(hook);
}

}  // namespace tv
