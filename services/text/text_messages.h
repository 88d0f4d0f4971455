// The messages of the text services, all in this one table
// (text_messages.cpp), each spelled once. The messages of values that do
// not convert read alike wherever the value came from, and name it: the text
// alone for a text given by the user or a SIGAD file, the field for a value
// assigned to a new row, the field and the table for a value read from a
// table.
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

// "La página de códigos <number> no está disponible"
std::string NoCodePageMessage(int number);

// "No hay memoria suficiente"
std::string OutOfMemoryMessage();

}  // namespace tv
