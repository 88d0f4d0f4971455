#include "host_watch.h"

namespace tv {
namespace {

constexpr wchar_t kClassName[] = L"TransVormosHostWatch";
constexpr UINT_PTR kTimer = 1;
// How often the host's window is looked for, in milliseconds.
constexpr UINT kInterval = 250;

}  // namespace

HostWatch::HostWatch(HINSTANCE instance, HWND host, std::function<void()> gone)
    : host_(host), gone_(std::move(gone)) {
  static const ATOM registered = [instance] {
    WNDCLASSEXW watchClass{};
    watchClass.cbSize = sizeof watchClass;
    watchClass.lpfnWndProc = WatchProcedure;
    watchClass.hInstance = instance;
    watchClass.lpszClassName = kClassName;
    return ::RegisterClassExW(&watchClass);
  }();
  watcher_ = ::CreateWindowExW(0, MAKEINTATOM(registered), L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, instance, nullptr);
  ::SetWindowLongPtrW(watcher_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetTimer(watcher_, kTimer, kInterval, nullptr);
}

HostWatch::~HostWatch() {
  if (watcher_) ::DestroyWindow(watcher_);
}

LRESULT CALLBACK HostWatch::WatchProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  auto* watch = reinterpret_cast<HostWatch*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_TIMER && watch && !::IsWindow(watch->host_)) {
    ::KillTimer(window, kTimer);
    watch->gone_();
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tv
