#include "session_pattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "code_page.h"
#include "error.h"
#include "number_rules.h"
#include "text_messages.h"

namespace tv {
namespace {

constexpr char kHalfMarker = '\xBD';  // "½" in Windows-1252

// The decimal text of count - 13 for a whole count above 13 held in single
// precision, which may exceed every 64-bit integer: the count printed
// exactly, then 13 taken off digit by digit.
std::string BeyondThirteen(float count) {
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(count),
                                     std::chars_format::fixed, 0);
  std::string digits(buffer, printed.ptr);
  int borrow = 13;
  for (auto it = digits.rbegin(); it != digits.rend() && borrow != 0; ++it) {
    int digit = (*it - '0') - borrow % 10;
    borrow /= 10;
    if (digit < 0) {
      digit += 10;
      ++borrow;
    }
    *it = static_cast<char>('0' + digit);
  }
  return digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
}

// The sessions of whole hours: one '1' per hour up to 13; above 13, the
// number of hours beyond 13 first, then thirteen '1'.
std::string WholeHoursPattern(float hours) {
  const float count = std::ceil(hours);
  if (count > 13) return BeyondThirteen(count) + std::string(13, '1');
  return count > 0 ? std::string(static_cast<std::size_t>(count), '1') : std::string();
}

}  // namespace

// A text with a fractional part gives one '1' per whole hour and the half
// marker.
Hours ReadHours(std::string_view text) {
  const double number = StrToFloat(text, RegionalDecimalSeparator());
  if (std::fabs(number) > std::numeric_limits<float>::max()) {
    throw Error(NotANumberMessage(NumberKind::Decimal, AnsiToUtf8(text)));
  }
  Hours hours{static_cast<float>(number), {}};
  if (hours.value == 0) hours.value = 1;
  if (const auto whole = ParseWholeNumber(text)) {
    hours.sessions = WholeHoursPattern(hours.value);
    // A whole number that single precision cannot hold exactly (beyond 2 to
    // the 24th) is marked as not whole.
    if (*whole != 0 && static_cast<double>(*whole) != static_cast<double>(hours.value))
      hours.sessions += kHalfMarker;
  } else if (hours.value != std::trunc(hours.value)) {
    const float wholeHours = std::floor(hours.value);
    hours.sessions =
        std::string(wholeHours > 0 ? static_cast<std::size_t>(wholeHours) : 0, '1') + kHalfMarker;
  } else {
    hours.sessions = WholeHoursPattern(hours.value);
  }
  return hours;
}

}  // namespace tv
