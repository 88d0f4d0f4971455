// The user's regional settings, and number parsing that does not depend on
// them.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tv::platform {

// The decimal separator of the user's settings: on Windows the user's
// locale; elsewhere the C library's locale as the program set it (a point
// when it names none, or more than one character).
char RegionalDecimalSeparator();

// A moment of local time.
struct LocalTime {
  int year = 0;   // 2026
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  int hour = 0, minute = 0, second = 0;
};
LocalTime ToLocalTime(std::time_t moment);

// The regional short-date and long-time formats, as Windows pictures:
// d, dd, M, MM, yy, yyyy; h, hh, H, HH, m, mm, s, ss, t, tt; text between
// single quotes is literal. On Windows they are the user's settings; the
// other systems have no such settings that a Windows program would read, so
// they give those of Spanish Windows, "dd/MM/yyyy" and "H:mm:ss".
std::string ShortDatePattern();
std::string LongTimePattern();

// A number in the C locale's form ("-1.5e3"), the whole text, whatever the
// locale: the nearest double, or ±infinity or a zero of the right sign when
// the value lies beyond the range; nullopt when the text is not a number.
std::optional<double> ParseCNumber(std::string_view text);

}  // namespace tv::platform
