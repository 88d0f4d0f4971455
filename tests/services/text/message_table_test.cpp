#include "message_table.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tv {
namespace {

// A layer's table, as small as one can be.
enum class Message { Plain, WithParts };

std::string_view Pattern(Message message) {
  switch (message) {
    case Message::Plain:
      return "No existe archivo";
    case Message::WithParts:
      return "No se puede abrir la tabla '%s': %s";
  }
  return {};
}

static_assert(MessageEnum<Message>);
static_assert(!MessageEnum<int>);

TEST(MessageTableTest, TextsAndErrorsComeFromTheLayersPatterns) {
  EXPECT_EQ(MessageText(Message::Plain), "No existe archivo");
  EXPECT_EQ(MessageText(Message::WithParts, {"ASIGT.DBF", "acceso denegado"}),
            "No se puede abrir la tabla 'ASIGT.DBF': acceso denegado");
  EXPECT_THROW_MSG(Fail(Message::WithParts, {"PROFT.DBF", "en uso"}),
                   "No se puede abrir la tabla 'PROFT.DBF': en uso");
}

}  // namespace
}  // namespace tv
