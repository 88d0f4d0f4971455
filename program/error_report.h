// The application's error report: how an error that leaves an event handler
// reaches the user. A modal message box with the application title as
// caption, an error icon, the one button "Aceptar", and the error's message
// with a full stop added unless it already ends in one or in a character
// that sorts before it. The program then goes on.
#pragma once

#include <string>
#include <string_view>

#include "error.h"

namespace tv {

// The title of the application: the caption of every message box the
// program shows.
inline constexpr std::string_view kApplicationTitle = "TransVormosSigad";

class ErrorReport {
 public:
  virtual ~ErrorReport() = default;
  // Reports `message` (UTF-8).
  void Report(std::string_view message) { ShowError(WithFullStop(message)); }

 protected:
  // The face's message box, showing `text` as it is given.
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace tv
