// Decoding the stored bytes of every field type (the storage table of
// dbf_format.h): texts, ASCII numbers, truth values, dates, binary integers
// and doubles, currency and dates with times.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "dbf_messages.h"
#include "field_codec.h"
#include "number_rules.h"

namespace tv::dbf {
namespace {

std::string TrimSpacesAndNuls(std::string_view text) {
  const auto first = text.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(text.substr(first, last - first + 1));
}

// A whole number as text: digits with an optional sign, nothing else.
std::optional<std::int64_t> ParsePlainInteger(std::string_view text) {
  std::int64_t value = 0;
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A number as text, with a point or a comma: the value, an infinity for a
// number beyond the range of a double (a tiny one is 0), nothing when the
// text is none (NaN and the infinities spelled out are none either).
std::optional<double> ParsePlainReal(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  const bool digits =
      std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const auto value = platform::ParseCNumber(text);
  if (!value || std::isnan(*value) || (std::isinf(*value) && !digits)) return std::nullopt;
  return value;
}

std::string TwoDigits(long v) {
  std::string text = std::to_string(v);
  if (v < 10) text.insert(text.begin(), '0');
  return text;
}

// Day, month and year of a day number counted from 1 March of year 0
// (the civil calendar algorithm of H. Hinnant).
std::string DateText(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  const long day = static_cast<long>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const long month = static_cast<long>(mp < 10 ? mp + 3 : mp - 9);
  const long long year = yearOfEra + era * 400 + (month <= 2);
  return TwoDigits(day) + "/" + TwoDigits(month) + "/" + std::to_string(year);
}

std::string TimeText(long long milliseconds) {
  const long long seconds = milliseconds / 1000;
  return TwoDigits(static_cast<long>(seconds / 3600)) + ":" +
         TwoDigits(static_cast<long>(seconds / 60 % 60)) + ":" +
         TwoDigits(static_cast<long>(seconds % 60));
}

double Dbase7Double(const unsigned char* p) {
  std::uint64_t bits = Get64BigEndian(p);
  bits = (bits >> 63) ? bits ^ (std::uint64_t{1} << 63) : ~bits;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool AllZero(const unsigned char* p, std::size_t n) {
  return std::all_of(p, p + n, [](unsigned char b) { return b == 0; });
}

// The decoder of one field of one row, with what its errors name.
class Decoder {
 public:
  Decoder(const FieldLayout& field, const unsigned char* bytes, const Recoder& toAnsi,
          std::string_view table)
      : field_(field), p_(bytes), toAnsi_(toAnsi), table_(table) {}

  Value Number() const {
    Value v;
    const std::string text = TrimSpacesAndNuls(Bytes());
    if (text.empty()) return v;
    if (const auto whole = ParsePlainInteger(text)) {
      v.kind = Value::Whole;
      v.whole = *whole;
    } else if (const auto real = ParsePlainReal(text)) {
      v.kind = Value::Real;
      v.real = *real;
    } else {
      Damaged(Damage::NotANumber, AnsiToUtf8(toAnsi_(text)));
    }
    if (v.kind == Value::Real && std::isinf(v.real)) {
      Damaged(Damage::NumberOutOfRange, AnsiToUtf8(toAnsi_(text)));
    }
    return v;
  }

  Value Logical() const {
    const std::string_view truth("TtYy"), falsehood("FfNn");
    if (truth.find(static_cast<char>(p_[0])) != std::string_view::npos)
      return {Value::Boolean, {}, 1};
    if (falsehood.find(static_cast<char>(p_[0])) != std::string_view::npos)
      return {Value::Boolean, {}, 0};
    return {};
  }

  // "YYYYMMDD" as "DD/MM/YYYY"; anything else as it is.
  Value Date() const {
    const std::string text = TrimSpacesAndNuls(Bytes());
    if (text.empty() || text == "00000000") return {};
    const bool digits = text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
                          return c >= '0' && c <= '9';
                        });
    return {Value::Text,
            digits ? text.substr(6, 2) + "/" + text.substr(4, 2) + "/" + text.substr(0, 4) : text};
  }

  Value Real(double value) const {
    if (!std::isfinite(value))
      Damaged(Damage::NotANumber, FormatGeneral(value, RegionalDecimalSeparator()));
    return {Value::Real, {}, 0, value};
  }

  Value DateTimeFox() const {
    if (AllZero(p_, 8)) return {};
    // Julian day 2440588 is 1 January 1970, day 0 of the civil count.
    return {Value::Text, DateText(static_cast<std::int32_t>(Get32(p_)) - 2440588LL) + " " +
                             TimeText(static_cast<std::int32_t>(Get32(p_ + 4)))};
  }

  Value DateTimeDbase7() const {
    if (AllZero(p_, 8)) return {};
    const double ms = Dbase7Double(p_);
    if (!std::isfinite(ms) || std::fabs(ms) >= 1e17) return {};
    const auto whole = static_cast<long long>(ms);
    // Day 1 is 1 January of year 1, which lies 719162 days before 1970.
    const long long day = whole / 86400000 - 1 - 719162;
    return {Value::Text, DateText(day) + " " + TimeText(whole % 86400000)};
  }

 private:
  std::string_view Bytes() const {
    return std::string_view(reinterpret_cast<const char*>(p_), field_.length);
  }
  [[noreturn]] void Damaged(Damage damage, std::string_view utf8) const {
    FailDamaged(table_, damage, {field_.name, utf8});
  }

  const FieldLayout& field_;
  const unsigned char* p_;  // the field's first byte
  const Recoder& toAnsi_;
  std::string_view table_;
};

}  // namespace

Value Decode(const FieldLayout& field, const unsigned char* row, const Recoder& toAnsi,
             std::string_view table) {
  if (!row) return {};
  const unsigned char* p = row + 1 + field.offset;
  const Decoder decoder(field, p, toAnsi, table);
  switch (field.storage) {
    case Storage::Text:
      return {Value::Text, CharacterText(field, row, toAnsi)};
    case Storage::Number:
      return decoder.Number();
    case Storage::Logical:
      return decoder.Logical();
    case Storage::Date:
      return decoder.Date();
    case Storage::IntLittle:
      return {Value::Whole, {}, static_cast<std::int32_t>(Get32(p))};
    case Storage::IntDbase7:
      if (AllZero(p, 4)) return {};
      return {Value::Whole, {}, static_cast<std::int32_t>(Get32BigEndian(p) ^ 0x80000000u)};
    case Storage::DoubleLittle: {
      const std::uint64_t bits = Get64(p);
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return decoder.Real(value);
    }
    case Storage::DoubleDbase7:
      if (AllZero(p, 8)) return {};
      return decoder.Real(Dbase7Double(p));
    case Storage::Currency:
      // Ten-thousandths of a unit.
      return {Value::Real, {}, 0, static_cast<double>(static_cast<std::int64_t>(Get64(p))) / 1e4};
    case Storage::DateTimeFox:
      return decoder.DateTimeFox();
    case Storage::DateTimeDbase7:
      return decoder.DateTimeDbase7();
    case Storage::Memo:
      return {Value::Text};  // the memo file is not read
  }
  return {};
}

}  // namespace tv::dbf
