#include "regional.h"

#include <locale.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>

namespace tv::platform {
namespace {

locale_t CLocale() {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

char RegionalDecimalSeparator() {
  const lconv* conv = std::localeconv();
  if (conv && conv->decimal_point && conv->decimal_point[0] != '\0' &&
      conv->decimal_point[1] == '\0') {
    return conv->decimal_point[0];
  }
  return '.';
}

LocalTime ToLocalTime(std::time_t moment) {
  std::tm local{};
  ::localtime_r(&moment, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string ShortDatePattern() { return "dd/MM/yyyy"; }
std::string LongTimePattern() { return "H:mm:ss"; }

std::optional<double> ParseCNumber(std::string_view text) {
  double value = 0;
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(begin, end, value);
  if (stop != end || begin == end) return std::nullopt;
  if (ec == std::errc()) return value;
  if (ec != std::errc::result_out_of_range) return std::nullopt;
  // Past the range std::from_chars gives no value; strtod gives the
  // infinity or the zero (or the nearest denormal) of the right sign.
  const std::string copy(begin, end);
  return ::strtod_l(copy.c_str(), nullptr, CLocale());
}

}  // namespace tv::platform
