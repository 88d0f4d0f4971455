// The messages of values that do not convert, all in this one table, so
// that every conversion error reads alike and names where its value came
// from: the text alone for a text given by the user or a SIGAD file, the
// field for a value assigned to a new row, the field and the table for a
// value read from a table.
#pragma once

#include <string>
#include <string_view>

namespace tv {

enum class NumberKind {
  Whole,    // "'<text>' no es un valor entero válido"
  Decimal,  // "'<text>' no es un valor punto flotante válido"
};

// The message of a text (UTF-8) that is not a number of that kind, followed
// by " para el campo '<field>'" when a field is given, and then by
// " de la tabla '<table>'" when a table is given.
std::string NotANumberMessage(NumberKind kind, std::string_view text, std::string_view field = {},
                              std::string_view table = {});

// What a number field of a table file holds instead of a number.
enum class StoredValue {
  NotANumber,  // letters, "NAN", an infinity
  OutOfRange,  // a number beyond the range of a double ("1e999")
};

// "La tabla '<table>' está dañada: el campo '<field>' tiene el valor no
// numérico '<text>'" (OutOfRange: "… tiene el valor '<text>', fuera de
// rango").
std::string StoredValueMessage(StoredValue what, std::string_view table, std::string_view field,
                               std::string_view text);

}  // namespace tv
