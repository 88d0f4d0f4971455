// Hosted, the main window watches the host's window, which may go away with
// its program: a process that ends takes its own windows along, but not a
// child window of another process that they hold. The host's window is
// looked for now and then from a message-only window of the watch's own,
// which lives on whatever becomes of the main window and whose timer the
// modal loops of dialogs and message boxes serve too.
#pragma once

#include <windows.h>

#include <functional>

namespace tv {

class HostWatch {
 public:
  // Calls `gone` once, from the event loop, when `host` is no window any more.
  HostWatch(HINSTANCE instance, HWND host, std::function<void()> gone);
  ~HostWatch();
  HostWatch(const HostWatch&) = delete;
  HostWatch& operator=(const HostWatch&) = delete;

 private:
  static LRESULT CALLBACK WatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND host_;
  std::function<void()> gone_;
  HWND watcher_ = nullptr;
};

}  // namespace tv
