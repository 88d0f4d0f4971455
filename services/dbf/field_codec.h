// Field values: the bytes of a row's field decoded, for every field type of
// the storage table in dbf_format.h, and the values of the field types this
// program creates encoded.
//
// A row is given as a pointer to its flag byte; each field lies at its
// offset after it. Texts are ANSI on this side; `toAnsi` and `fromAnsi`
// convert to and from the table's code page.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "code_page.h"
#include "dbf_format.h"

namespace tv::dbf {

// A field's value as stored.
struct Value {
  enum Kind { Null, Text, Whole, Real, Boolean } kind = Null;
  std::string text;        // Text: in ANSI
  std::int64_t whole = 0;  // Whole; Boolean: 1 true, 0 false
  double real = 0;         // Real
};

// Whether a field's value is a text, from which numbers are read by the
// number rules: character, date and memo fields.
inline bool IsTextStorage(Storage storage) {
  return storage == Storage::Text || storage == Storage::Date || storage == Storage::Memo;
}

// The value of the field in the row, or Null for no row. A number field
// whose stored value is no number, or lies beyond the range of a double,
// throws the damage Error naming `table` and the field.
Value Decode(const FieldLayout& field, const unsigned char* row, const Recoder& toAnsi,
             std::string_view table);

// A character field's value: its bytes without the blanks (or, from some
// writers, NULs) that fill the column on the right.
inline std::string_view WithoutFill(std::string_view bytes) {
  std::size_t length = bytes.size();
  while (length > 0 && (bytes[length - 1] == ' ' || bytes[length - 1] == '\0')) --length;
  return bytes.substr(0, length);
}

// The text of a character field (Storage::Text) of the row, in ANSI. Inline,
// as reading a table's texts is mostly this.
inline std::string CharacterText(const FieldLayout& field, const unsigned char* row,
                                 const Recoder& toAnsi) {
  std::string text(WithoutFill(
      std::string_view(reinterpret_cast<const char*>(row) + 1 + field.offset, field.length)));
  if (!toAnsi.identity()) {
    for (char& c : text) c = static_cast<char>(toAnsi(static_cast<unsigned char>(c)));
  }
  return text;
}

namespace detail {

// Copies n bytes, n at most 32, in at most two moves of the widest size
// that fits, which may overlap: values are short, and a call to the C
// library per field would cost more than the copy.
[[gnu::always_inline]] inline void CopySmall(unsigned char* to, const unsigned char* from,
                                             std::size_t n) {
  auto twice = [&](auto word) {
    constexpr std::size_t size = sizeof word;
    std::memcpy(&word, from, size);
    std::memcpy(to, &word, size);
    std::memcpy(&word, from + n - size, size);
    std::memcpy(to + n - size, &word, size);
  };
  struct Bytes16 {
    std::uint64_t low, high;
  };
  if (n >= 16) {
    twice(Bytes16{});
  } else if (n >= 8) {
    twice(std::uint64_t{});
  } else if (n >= 4) {
    twice(std::uint32_t{});
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Copies n bytes, then fills up to `width` with blanks.
[[gnu::always_inline]] inline void CopyPadded(unsigned char* to, const char* from, std::size_t n,
                                              std::size_t width) {
  static constexpr auto kBlanks = [] {
    std::array<unsigned char, 32> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  const auto* bytes = reinterpret_cast<const unsigned char*>(from);
  if (n <= 32) {
    CopySmall(to, bytes, n);
  } else {
    std::memcpy(to, bytes, n);
  }
  if (width - n <= 32) {
    CopySmall(to + n, kBlanks.data(), width - n);
  } else {
    std::memset(to + n, ' ', width - n);
  }
}

}  // namespace detail

// Stores a text in a character field (Storage::Text): its first `length`
// characters, blank-padded. Inline, as writing a table is mostly this.
inline void EncodeText(unsigned char* row, const FieldLayout& field, std::string_view ansiText,
                       const Recoder& fromAnsi) {
  unsigned char* p = row + 1 + field.offset;
  const std::size_t kept = std::min<std::size_t>(ansiText.size(), field.length);
  detail::CopyPadded(p, ansiText.data(), kept, field.length);
  if (!fromAnsi.identity()) {
    for (std::size_t i = 0; i < kept; ++i) p[i] = fromAnsi(p[i]);
  }
}

// Stores a text by the whole-number rule in a number field, right-aligned;
// an empty text leaves the field blank. Throws Error "No se puede asignar un
// texto al campo '<name>'" for a field of another type, and "'<text>' no es
// un valor entero válido para el campo '<name>'" for a text that fails the
// rule or whose digits do not fit the field.
void EncodeWholeNumber(unsigned char* row, const FieldLayout& field, std::string_view ansiText);
// Stores true or false in a logical field. Throws Error "El campo '<name>' no
// es lógico" for a field of another type.
void EncodeLogical(unsigned char* row, const FieldLayout& field, bool value);
// Stores the shortest decimal text that reads back as the same value, when it
// fits the number field. Throws Error "El campo '<name>' no es numérico" for a
// field of another type, and "'<value>' no es un valor punto flotante válido
// para el campo '<name>'" for NaN, an infinity or a value that does not fit.
void EncodeReal(unsigned char* row, const FieldLayout& field, double value);

}  // namespace tv::dbf
