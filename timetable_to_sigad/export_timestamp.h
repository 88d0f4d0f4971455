// The moment of an export, as the result file's "fecha_exportacion" gives
// it: the short date and the long time of the regional settings, one space
// between ("08/12/2025 9:05:07" with those of Spanish Windows).
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "regional.h"

namespace tv {

std::string ExportTimestamp(std::time_t moment);

// A moment written by a Windows date or time picture: d dd ddd dddd (day),
// M MM MMM MMMM (month), y yy yyyy (year), h hh (12-hour), H HH (24-hour),
// m mm, s ss, t tt (a, p / a. m., p. m.); text in single quotes ('' a
// quote) and every other character as it stands. Names are Spanish. ANSI.
std::string FormatPicture(std::string_view picture, const platform::LocalTime& moment);

}  // namespace tv
