// The host's window on X11, seen through an XCB connection (Qt's own, on
// the xcb platform): whether it can take the main window, and the event that
// tells it has gone away. No toolkit here.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "startup.h"

namespace tv {

// Asks the X server to report `host`'s structure events (its destruction
// among them) to `connection`, then tells whether `host` exists and lies on
// the screen of `ownWindow`, the main window's native window. Asking first
// means a host that goes away after the answer is always reported.
HostWindowState WatchHostWindow(xcb_connection_t* connection, std::uint32_t host,
                                std::uint32_t ownWindow);

// Whether `event`, read from that connection, says that `host` has gone:
// destroyed by its program, or with its program's connection (the program
// ended or was killed).
bool IsHostGone(const xcb_generic_event_t& event, std::uint32_t host);

// Whether `event` should give `ownWindow` the keyboard: the window has just
// appeared inside the host, or a mouse button went down on it. The host
// knows nothing of its guest, so the guest takes the keyboard itself, as a
// child window does on Windows.
bool TakesKeyboard(const xcb_generic_event_t& event, std::uint32_t ownWindow);

// Gives `window` the keyboard; it goes back to the window's parent when the
// window goes away.
void TakeKeyboard(xcb_connection_t* connection, std::uint32_t window);

}  // namespace tv
