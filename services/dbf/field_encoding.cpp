// Encoding the values of the field types this program creates: numbers
// right-aligned in their column, logical fields as 'T' or 'F'. Character
// fields are encoded inline (field_codec.h).
#include <charconv>
#include <cmath>
#include <optional>

#include "dbf_messages.h"
#include "error.h"
#include "field_codec.h"
#include "number_rules.h"
#include "text_messages.h"

namespace tv::dbf {
namespace {

// The shortest text of `value` that reads back as the same double, in fixed
// notation when it fits the width, else in scientific notation, else with as
// many significant digits as fit.
std::optional<std::string> NumberText(double value, std::size_t width) {
  char buffer[400];
  for (const auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    if (r.ec == std::errc() && static_cast<std::size_t>(r.ptr - buffer) <= width)
      return std::string(buffer, r.ptr);
  }
  for (int precision = 16; precision >= 0; --precision) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::scientific, precision);
    if (r.ec == std::errc() && static_cast<std::size_t>(r.ptr - buffer) <= width)
      return std::string(buffer, r.ptr);
  }
  return std::nullopt;
}

// Blanks the column, then writes the digits right-aligned in it.
void PutRightAligned(unsigned char* row, const FieldLayout& field, std::string_view digits) {
  unsigned char* p = row + 1 + field.offset;
  std::memset(p, ' ', field.length);
  if (!digits.empty()) std::memcpy(p + field.length - digits.size(), digits.data(), digits.size());
}

}  // namespace

void EncodeWholeNumber(unsigned char* row, const FieldLayout& field, std::string_view ansiText) {
  if (field.storage != Storage::Number) Fail(Message::NotText, {field.name});
  PutRightAligned(row, field, {});  // blank, also when the text fails
  if (ansiText.empty()) return;
  const auto value = ParseWholeNumber(ansiText);
  const std::string digits = value ? std::to_string(*value) : std::string();
  if (!value || digits.size() > field.length) {
    throw Error(NotANumberMessage(NumberKind::Whole, AnsiToUtf8(ansiText), field.name));
  }
  PutRightAligned(row, field, digits);
}

void EncodeLogical(unsigned char* row, const FieldLayout& field, bool value) {
  if (field.storage != Storage::Logical) Fail(Message::NotLogical, {field.name});
  row[1 + field.offset] = value ? 'T' : 'F';
}

void EncodeReal(unsigned char* row, const FieldLayout& field, double value) {
  if (field.storage != Storage::Number) Fail(Message::NotNumeric, {field.name});
  const auto text = std::isfinite(value) ? NumberText(value, field.length) : std::nullopt;
  if (!text) {
    throw Error(NotANumberMessage(NumberKind::Decimal,
                                  FormatGeneral(value, RegionalDecimalSeparator()), field.name));
  }
  PutRightAligned(row, field, *text);
}

}  // namespace tv::dbf
