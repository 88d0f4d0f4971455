// Hosted, the main window watches its host's window: a host window that is
// not there keeps the start stand-alone, and one that goes away later ends
// the program as closing the main window does. Inside the host, the main
// window takes the keyboard when it appears and when it is clicked.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "startup.h"

namespace tv {

class HostWatch : public QAbstractNativeEventFilter {
 public:
  // Starts watching `host` for `window`, whose native window it creates,
  // and learns what the window system says of it. `hostGone` is called once,
  // from the event loop, when the host window goes away. Without X11 (Qt's
  // offscreen platform) the host counts as present and is not watched.
  HostWatch(std::uint32_t host, QWidget& window, std::function<void()> hostGone);
  ~HostWatch() override;
  HostWatch(const HostWatch&) = delete;
  HostWatch& operator=(const HostWatch&) = delete;

  HostWindowState state() const { return state_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void* connection_ = nullptr;  // the X server's, when there is one
  std::uint32_t host_;
  QWidget& window_;
  std::function<void()> hostGone_;
  HostWindowState state_ = HostWindowState::Present;
  bool watching_ = false;
};

}  // namespace tv
