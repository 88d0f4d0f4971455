#include "message_box.h"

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

}  // namespace

void ShowMessageBox(HWND owner, std::string_view utf8Text, bool error) {
  const HHOOK hook = ::SetWindowsHookExW(WH_CBT, NameTheButton, nullptr, ::GetCurrentThreadId());
  ::MessageBoxW(owner, Wide(utf8Text).c_str(), Wide(kApplicationTitle).c_str(),
                MB_OK | (error ? MB_ICONERROR : 0));
  if (hook) ::UnhookWindowsHookEx(hook);
}

}  // namespace tv
