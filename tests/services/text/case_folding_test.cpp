#include "case_folding.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace tv {
namespace {

using test::Ansi;

TEST(CaseFoldingTest, AsciiFunctionsChangeOnlyAsciiLetters) {
  EXPECT_EQ(LowerAscii("ASIGT.DBF @[`{ 09"), "asigt.dbf @[`{ 09");
  EXPECT_EQ(UpperAscii("asigt.dbf @[`{ 09"), "ASIGT.DBF @[`{ 09");
  EXPECT_EQ(LowerAscii(Ansi("ÁÑ")), Ansi("ÁÑ"));
  EXPECT_EQ(UpperAscii(Ansi("áñ")), Ansi("áñ"));
  EXPECT_EQ(LowerAscii('Q'), 'q');
  EXPECT_EQ(UpperAscii('q'), 'Q');
}

TEST(CaseFoldingTest, AsciiComparisonsIgnoreOnlyTheCaseOfAsciiLetters) {
  const struct {
    std::string_view a, b;
    bool equal;
  } cases[] = {
      {"Asigt.dbf", "ASIGT.DBF", true},
      {"", "", true},
      {"@", "`", false},
      {"[", "{", false},
      {"ASIGT", "ASIG", false},
      {"\xc1", "\xe1", false},  // Á and á
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " " << c.b;
  }
  EXPECT_TRUE(EndsWithIgnoringAsciiCase("Tema.HTM", ".htm"));
  EXPECT_TRUE(EndsWithIgnoringAsciiCase(".chm", ".CHM"));
  EXPECT_FALSE(EndsWithIgnoringAsciiCase("chm", ".chm"));
  EXPECT_FALSE(EndsWithIgnoringAsciiCase("tema.html", ".htm"));
}

TEST(CaseFoldingTest, AnsiFoldingCoversWindowsLetters) {
  EXPECT_EQ(FoldAnsiCase(Ansi("JGP ÁÉÍÓÚÑÜ ŠŒŽŸ ×ß")), Ansi("jgp áéíóúñü šœžÿ ×ß"));
}

TEST(CaseFoldingTest, Utf8FoldingCoversLatin1Letters) {
  EXPECT_EQ(FoldUtf8Case("\u00c1RBOL \u00d1and\u00fa \u00d7"), "\u00e1rbol \u00f1and\u00fa \u00d7");
  // Not Latin-1, so not folded: Š, Ÿ.
  EXPECT_EQ(FoldUtf8Case("\u0160\u0178"), "\u0160\u0178");
  // A byte after C3 is the second of a character, never an ASCII letter.
  EXPECT_EQ(FoldUtf8Case(std::string("\xc3") + "AB"), std::string("\xc3") + "Ab");
}

}  // namespace
}  // namespace tv
