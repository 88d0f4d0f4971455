#include "x11_host_window.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace tv {
namespace {

// The root window of `window`'s screen; nothing when there is no such
// window.
std::optional<xcb_window_t> RootOf(xcb_connection_t* connection, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error), &std::free);
  std::free(error);
  if (!reply) return std::nullopt;
  return reply->root;
}

}  // namespace

HostWindowState WatchHostWindow(xcb_connection_t* connection, std::uint32_t host,
                                std::uint32_t ownWindow) {
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  std::free(xcb_request_check(connection, xcb_change_window_attributes_checked(
                                              connection, host, XCB_CW_EVENT_MASK, &mask)));
  const std::optional<xcb_window_t> hostRoot = RootOf(connection, host);
  if (!hostRoot) return HostWindowState::Missing;
  return hostRoot == RootOf(connection, ownWindow) ? HostWindowState::Present
                                                   : HostWindowState::OtherScreen;
}

bool TakesKeyboard(const xcb_generic_event_t& event, std::uint32_t ownWindow) {
  switch (event.response_type & 0x7F) {
    case XCB_MAP_NOTIFY:
      return reinterpret_cast<const xcb_map_notify_event_t&>(event).window == ownWindow;
    case XCB_BUTTON_PRESS:
      return reinterpret_cast<const xcb_button_press_event_t&>(event).event == ownWindow;
    default:
      return false;
  }
}

void TakeKeyboard(xcb_connection_t* connection, std::uint32_t window) {
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  xcb_flush(connection);
}

bool IsHostGone(const xcb_generic_event_t& event, std::uint32_t host) {
  // The high bit marks events sent by another client rather than the server.
  if ((event.response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  return reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == host;
}

}  // namespace tv
