#include "export_timestamp.h"

#include <array>

#include "code_page.h"

namespace tv {
namespace {

constexpr std::array<std::string_view, 7> kDays = {"domingo", "lunes",   "martes", "miércoles",
                                                   "jueves",  "viernes", "sábado"};
constexpr std::array<std::string_view, 12> kMonths = {
    "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

// Day of the week, 0 Sunday (Sakamoto's method).
int Weekday(int year, int month, int day) {
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

std::string Number(int value, std::size_t digits) {
  std::string text = std::to_string(value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// A name of `count` letters of the picture: 3 its first three letters,
// more the whole name.
std::string Name(std::string_view name, std::size_t count) {
  // The first three letters of these names are ASCII.
  return std::string(count == 3 ? name.substr(0, 3) : name);
}

}  // namespace

std::string FormatPicture(std::string_view picture, const platform::LocalTime& t) {
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    std::size_t count = 1;
    while (i + count < picture.size() && picture[i + count] == c) ++count;
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    switch (c) {
      case 'd':
        out += count <= 2
                   ? Number(t.day, count)
                   : Name(kDays[static_cast<std::size_t>(Weekday(t.year, t.month, t.day))], count);
        break;
      case 'M':
        out += count <= 2 ? Number(t.month, count)
                          : Name(kMonths[static_cast<std::size_t>(t.month - 1)], count);
        break;
      case 'y':
        out += count <= 2 ? Number(t.year % 100, count) : Number(t.year, count);
        break;
      case 'h':
        out += Number(hour12, std::min<std::size_t>(count, 2));
        break;
      case 'H':
        out += Number(t.hour, std::min<std::size_t>(count, 2));
        break;
      case 'm':
        out += Number(t.minute, std::min<std::size_t>(count, 2));
        break;
      case 's':
        out += Number(t.second, std::min<std::size_t>(count, 2));
        break;
      case 't':
        out += count == 1 ? (t.hour < 12 ? "a" : "p") : (t.hour < 12 ? "a. m." : "p. m.");
        break;
      case '\'': {
        // Literal text up to the closing quote; two quotes stand for one.
        std::size_t j = i + 1;
        for (; j < picture.size(); ++j) {
          if (picture[j] != '\'') {
            out += picture[j];
          } else if (j + 1 < picture.size() && picture[j + 1] == '\'') {
            out += '\'';
            ++j;
          } else {
            break;
          }
        }
        count = j + 1 - i;
        break;
      }
      default:
        out.append(count, c);
    }
    i += count;
  }
  // The day and month names are UTF-8; the document takes ANSI.
  return Utf8ToAnsi(out);
}

std::string ExportTimestamp(std::time_t moment) {
  const platform::LocalTime t = platform::ToLocalTime(moment);
  return FormatPicture(platform::ShortDatePattern(), t) + " " +
         FormatPicture(platform::LongTimePattern(), t);
}

}  // namespace tv
