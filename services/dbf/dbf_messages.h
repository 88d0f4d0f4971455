// The messages of the work tables, all in this one table
// (dbf_messages.cpp), each spelled once. Every one names the table file or
// the field at fault; a system's reason comes last.
#pragma once

#include <initializer_list>
#include <string_view>

#include "message_table.h"

namespace tv::dbf {

enum class Message {
  Missing,       // "No existe la tabla '<file>'"
  InUse,         // "La tabla '<file>' está en uso por otro programa; ciérrelo y
                 // vuelva a intentarlo"
  CannotOpen,    // "No se puede abrir la tabla '<file>': <reason>"
  CannotCreate,  // "No se puede crear la tabla '<file>': <reason>"
  CannotRead,    // "No se puede leer la tabla '<file>': <reason>"
  CannotWrite,   // "No se puede escribir en la tabla '<file>': <reason>"
  Closed,        // "La tabla '<file>' está cerrada"
  Damaged,       // "La tabla '<file>' está dañada: <damage>"
  NoSuchField,   // "No se encuentra el campo '<field>'"
  OfComponent,   // "<component>: <message>", a main-window component's
  NotText,       // "No se puede asignar un texto al campo '<field>'"
  NotLogical,    // "El campo '<field>' no es lógico"
  NotNumeric,    // "El campo '<field>' no es numérico"
};

// What is wrong with a damaged table: the <damage> of Message::Damaged.
enum class Damage {
  TooShort,          // "el archivo es demasiado corto para ser una tabla dBase"
  HeaderLength,      // "la longitud de la cabecera no es válida"
  RowLength,         // "la longitud de las filas no es válida"
  FieldLength,       // "el campo '<field>' tiene una longitud no válida"
  FieldsDoNotFit,    // "los campos no caben en la longitud de las filas"
  FewerRows,         // "el archivo termina antes de las <count> filas que
                     // anuncia su cabecera"
  LastRowMissing,    // "el archivo termina antes de su última fila"
  NotANumber,        // "el campo '<field>' tiene el valor no numérico '<text>'"
  NumberOutOfRange,  // "el campo '<field>' tiene el valor '<text>', fuera de rango"
};

// The pattern of a message: its text with a "%s" for each part in <>.
std::string_view Pattern(Message message);

// MessageText gives the text of a message; Fail throws it (message_table.h).
using tv::Fail;
using tv::MessageText;

// Throws Error "La tabla '<file>' está dañada: <damage>", the damage with its
// parts.
[[noreturn]] void FailDamaged(std::string_view file, Damage damage,
                              std::initializer_list<std::string_view> parts = {});

}  // namespace tv::dbf
