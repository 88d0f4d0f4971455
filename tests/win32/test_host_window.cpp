// A stand-in for the timetabling product's window, for the hosted tests: a
// plain top-level window, "Anfitrión", that lives until it is closed. The
// tests find it among the windows of its process.
#include <windows.h>

namespace {

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSEXW hostClass{};
  hostClass.cbSize = sizeof hostClass;
  hostClass.lpfnWndProc = HostProcedure;
  hostClass.hInstance = instance;
  hostClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  hostClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  hostClass.lpszClassName = L"TestHost";
  ::RegisterClassExW(&hostClass);
  const HWND host =
      ::CreateWindowExW(0, L"TestHost", L"Anfitrión", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                        800, 500, nullptr, nullptr, instance, nullptr);
  ::ShowWindow(host, SW_SHOW);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
