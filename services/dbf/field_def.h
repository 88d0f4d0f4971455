// The fields of the tables this program creates, as a converter lists them.
#pragma once

#include <string>

namespace tv {

enum class FieldType {
  Character,  // a text of at most `width` characters (1 to 254)
  Integer,    // a 32-bit whole number, or blank
  Logical,    // true or false
  Float,      // a 64-bit floating-point number
};

struct FieldDef {
  std::string name;  // upper case, at most 10 ASCII characters
  FieldType type;
  int width = 0;  // character fields only
};

}  // namespace tv
