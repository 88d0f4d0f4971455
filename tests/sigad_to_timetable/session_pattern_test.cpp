#include "session_pattern.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace tv {
namespace {

class SessionPatternTest : public ::testing::Test {
 protected:
  test::SpanishNumbers spanish_;
};

TEST_F(SessionPatternTest, HoursAndTheirSessions) {
  const std::string ones13(13, '1');
  const std::string half = "\xBD";  // Windows-1252
  const struct {
    const char* text;
    float value;
    std::string sessions;
  } cases[] = {
      {"0", 1, "1"},
      {"  7 ", 7, "1111111"},
      {"13", 13, ones13},
      {"14", 14, "1" + ones13},
      {"113", 113, "100" + ones13},
      {"1E30", 1e30f, "1000000015047466219876688855027" + ones13},  // beyond every integer
      {"12,0", 12, "111111111111"},
      {"0,25", 0.25f, half},
      {"13,5", 13.5f, std::string(13, '1') + half},
      {"-0,5", -0.5f, half},
      {"-7", -7, ""},
      {"16777217", 16777216, "16777203" + ones13 + half},  // not whole in single precision
  };
  for (const auto& c : cases) {
    const Hours hours = ReadHours(c.text);
    EXPECT_EQ(hours.value, c.value) << c.text;
    EXPECT_EQ(hours.sessions, c.sessions) << c.text;
  }
}

TEST_F(SessionPatternTest, TextsThatAreNoHoursFail) {
  for (const std::string text : {"", "2.5", "dos", "1E39", "-1E39", "1,5,5"}) {
    EXPECT_THROW_MSG(ReadHours(text), "'" + text + "' no es un valor punto flotante válido");
  }
}

}  // namespace
}  // namespace tv
