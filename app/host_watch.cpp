#include "host_watch.h"

#include <QtGui/qguiapplication_platform.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include "x11_host_window.h"

namespace tv {

HostWatch::HostWatch(std::uint32_t host, QWidget& window, std::function<void()> hostGone)
    : host_(host), window_(window), hostGone_(std::move(hostGone)) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  // Installed before asking, so that no event about the host is missed.
  QCoreApplication::instance()->installNativeEventFilter(this);
  watching_ = true;
  connection_ = x11->connection();
  state_ = WatchHostWindow(x11->connection(), host_, static_cast<std::uint32_t>(window_.winId()));
}

HostWatch::~HostWatch() {
  if (watching_) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool HostWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!watching_ || eventType != "xcb_generic_event_t") return false;
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  auto* connection = static_cast<xcb_connection_t*>(connection_);
  // The native window as it is now: embedding may have made it anew.
  const auto own = static_cast<std::uint32_t>(window_.winId());
  if (TakesKeyboard(event, own)) TakeKeyboard(connection, own);
  if (!IsHostGone(event, host_)) return false;
  watching_ = false;
  QCoreApplication::instance()->removeNativeEventFilter(this);
  // Not from inside the event dispatch: the handler may show a message box.
  QTimer::singleShot(0, &window_, hostGone_);
  return false;
}

}  // namespace tv
