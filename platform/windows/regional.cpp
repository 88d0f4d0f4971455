#include "regional.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <string>

namespace tv::platform {
namespace {

// A text of the user's regional settings; empty when Windows gives none.
std::wstring LocaleText(LCTYPE item) {
  wchar_t text[LOCALE_NAME_MAX_LENGTH * 2] = {};
  const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, std::size(text));
  return length > 1 ? std::wstring(text, static_cast<std::size_t>(length - 1)) : std::wstring();
}

// A picture of the settings in UTF-8, or `fallback` when there is none.
std::string Picture(LCTYPE item, const char* fallback) {
  const std::wstring picture = LocaleText(item);
  if (picture.empty()) return fallback;
  const int size = ::WideCharToMultiByte(
      CP_UTF8, 0, picture.data(), static_cast<int>(picture.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, picture.data(), static_cast<int>(picture.size()), utf8.data(),
                        size, nullptr, nullptr);
  return utf8;
}

// Whether the decimal digits of a number in the C form, exponent included,
// stand for a value of at least one: where std::from_chars finds a value out
// of range, this tells an overflow from an underflow.
bool AtLeastOne(std::string_view digits) {
  long long magnitude = 0;  // the power of ten of the first significant digit, + 1
  bool significant = false, point = false;
  std::size_t i = 0;
  for (; i < digits.size() && digits[i] != 'e' && digits[i] != 'E'; ++i) {
    if (digits[i] == '.') {
      point = true;
    } else if (!significant && digits[i] == '0') {
      if (point) --magnitude;
    } else {
      significant = true;
      if (!point) ++magnitude;
    }
  }
  if (i < digits.size()) {
    const std::string_view exponent = digits.substr(i + 1);
    const bool negative = !exponent.empty() && exponent[0] == '-';
    long long value = 0;
    for (char c : exponent.substr(!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')))
      value = std::min(value * 10 + (c - '0'), 1'000'000'000LL);
    magnitude += negative ? -value : value;
  }
  return magnitude > 0;
}

}  // namespace

char RegionalDecimalSeparator() {
  const std::wstring separator = LocaleText(LOCALE_SDECIMAL);
  return separator.size() == 1 && separator[0] < 0x80 ? static_cast<char>(separator[0]) : '.';
}

LocalTime ToLocalTime(std::time_t moment) {
  std::tm local{};
  ::localtime_s(&local, &moment);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string ShortDatePattern() { return Picture(LOCALE_SSHORTDATE, "dd/MM/yyyy"); }
std::string LongTimePattern() { return Picture(LOCALE_STIMEFORMAT, "H:mm:ss"); }

std::optional<double> ParseCNumber(std::string_view text) {
  double value = 0;
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(begin, end, value);
  if (stop != end || begin == end) return std::nullopt;
  if (ec == std::errc()) return value;
  if (ec != std::errc::result_out_of_range) return std::nullopt;
  // Past the range std::from_chars gives no value: the infinity or the zero
  // of the right sign.
  const bool negative = *begin == '-';
  const double limit = AtLeastOne(std::string_view(begin + negative, end))
                           ? std::numeric_limits<double>::infinity()
                           : 0.0;
  return negative ? -limit : limit;
}

}  // namespace tv::platform
