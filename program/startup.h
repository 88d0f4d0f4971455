// What the command line asks for: a stand-alone start, or a hosted one, with
// the main window embedded in a window of the timetabling product.
//
// Arguments are counted without the program's own path. Exactly two make a
// hosted start: a mode word ("importar" or "exportar", letters A-Z in any
// case) and the host window's handle in bare hexadecimal digits, at most 32
// bits. Any other count starts stand-alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

struct Startup {
  enum class Panel {
    Both,              // stand-alone, or a mode word the program does not know
    SigadToTimetable,  // "exportar": only the left panel, filling the window
    TimetableToSigad,  // "importar": only the right panel, filling the window
  };
  bool hosted = false;
  std::uint32_t hostWindow = 0;
  Panel panel = Panel::Both;
  // When the handle did not convert, or names no window that can host the
  // main window: the message to report before starting stand-alone.
  std::string error;
  // The handle argument as written, for that message.
  std::string handleArgument;
};

Startup ReadCommandLine(const std::vector<std::string>& arguments);
// Whether the command line has the two arguments of a hosted start, whether
// or not they make one that can be hosted.
inline bool HasHostedArguments(const std::vector<std::string>& arguments) {
  return arguments.size() == 2;
}

// What the window system says of the host window a hosted start names.
enum class HostWindowState {
  Present,      // a window of the program's own screen: the start stays hosted
  Missing,      // no window has that handle
  OtherScreen,  // a window, but on another screen, where ours cannot go
};

// A hosted start whose host window is not there to take the main window
// becomes a stand-alone start, as an unconvertible handle does: with the
// message "'$<argument>' no es un identificador de ventana válido" to report
// first. Any other start, and a present host, come back unchanged.
Startup CheckHostWindow(Startup startup, HostWindowState state);

}  // namespace tv
