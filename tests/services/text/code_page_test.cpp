#include "code_page.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "test_support.h"

namespace tv {
namespace {

TEST(CodePageTest, Utf8AndAnsiRoundTripSpanishText) {
  const std::string utf8 = "Peña, Cía. «Ñandú» 1º 2ª €";
  const std::string ansi = Utf8ToAnsi(utf8);
  EXPECT_EQ(ansi,
            "Pe\xF1"
            "a, C\xED"
            "a. \xAB\xD1"
            "and\xFA\xBB 1\xBA 2\xAA \x80");
  EXPECT_EQ(AnsiToUtf8(ansi), utf8);
}

TEST(CodePageTest, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
  EXPECT_EQ(Utf8ToAnsi("α 中 ✓ ő 😀"), "? ? ? ? ?");
  // Malformed UTF-8 cannot come from the XML parser, but is still safe.
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82"), "??");
}

TEST(CodePageTest, UndefinedWindowsBytesKeepTheirNumber) {
  EXPECT_EQ(AnsiToUtf8("\x81"), "\xC2\x81");
  EXPECT_EQ(Utf8ToAnsi("\xC2\x81"), "\x81");
}

TEST(CodePageTest, RecoderConvertsBetweenDosAndWindows) {
  const Recoder toAnsi(CodePage::Get(850), CodePage::Ansi());
  const Recoder toDos(CodePage::Ansi(), CodePage::Get(850));
  EXPECT_EQ(toAnsi("\xA4"), "\xF1");  // ñ
  EXPECT_EQ(toDos("\xF1"), "\xA4");
  EXPECT_EQ(toDos("\x80"), "?");  // the euro sign is not in code page 850
  EXPECT_TRUE(Recoder(CodePage::Ansi(), CodePage::Ansi()).identity());
  EXPECT_THROW_MSG(CodePage::Get(99999), "La página de códigos 99999 no está disponible");
}

// Three bytes of each table, and the bytes that do not come back from their
// character: code page 857 leaves 0xD5, 0xE7 and 0xF2 undefined, and Õ, ç and
// ò, the characters of those numbers, have bytes of their own.
struct TableCase {
  int number;
  std::array<std::pair<unsigned char, char32_t>, 3> bytes;
  std::vector<unsigned char> notRoundTripping;
};

const TableCase kTableCases[] = {
    {437, {{{0x80, U'Ç'}, {0xA5, U'Ñ'}, {0xD5, U'╒'}}}, {}},
    {737, {{{0x80, U'Α'}, {0xA5, U'ξ'}, {0xE1, U'ά'}}}, {}},
    {850, {{{0x9B, U'ø'}, {0xA5, U'Ñ'}, {0xD5, U'ı'}}}, {}},
    {852, {{{0x9B, U'Ť'}, {0xA5, U'ą'}, {0xD5, U'Ň'}}}, {}},
    {857, {{{0xA5, U'Ñ'}, {0xD5, U'Õ'}, {0xE5, U'Õ'}}}, {0xD5, 0xE7, 0xF2}},
    {860, {{{0x84, U'ã'}, {0x8C, U'Ô'}, {0xA5, U'Ñ'}}}, {}},
    {861, {{{0x8B, U'Ð'}, {0xA5, U'Í'}, {0xE1, U'ß'}}}, {}},
    {863, {{{0x84, U'Â'}, {0xA5, U'¸'}, {0xD5, U'╒'}}}, {}},
    {865, {{{0x9B, U'ø'}, {0xA5, U'Ñ'}, {0xAF, U'¤'}}}, {}},
    {866, {{{0x80, U'А'}, {0x9B, U'Ы'}, {0xF1, U'ё'}}}, {}},
    {1250, {{{0x80, U'€'}, {0x81, U'\x81'}, {0xD5, U'Ő'}}}, {}},
    {1251, {{{0x80, U'Ђ'}, {0x98, U'\x98'}, {0xFF, U'я'}}}, {}},
    {1252, {{{0x80, U'€'}, {0x81, U'\x81'}, {0xF1, U'ñ'}}}, {}},
    {1253, {{{0xD2, U'Ò'}, {0xD5, U'Υ'}, {0xE1, U'α'}}}, {}},
    {1254, {{{0xD0, U'Ğ'}, {0xF1, U'ñ'}, {0xFD, U'ı'}}}, {}},
    {1257, {{{0xA5, U'¥'}, {0xE1, U'į'}, {0xFF, U'˙'}}}, {}},
};

TEST(CodePageTest, TablesOfEveryLanguageDriverCodePage) {
  for (const TableCase& test : kTableCases) {
    SCOPED_TRACE(test.number);
    const CodePage& page = CodePage::Get(test.number);
    EXPECT_EQ(page.number(), test.number);
    for (const auto& [byte, character] : test.bytes) {
      EXPECT_EQ(page.ToUnicode(byte), character) << "byte " << int{byte};
    }
    std::vector<unsigned char> notRoundTripping;
    for (int b = 0; b < 256; ++b) {
      if (page.FromUnicode(page.ToUnicode(static_cast<unsigned char>(b))) != b) {
        notRoundTripping.push_back(static_cast<unsigned char>(b));
      }
    }
    EXPECT_EQ(notRoundTripping, test.notRoundTripping);
  }
  EXPECT_EQ(CodePage::Get(857).FromUnicode(U'Õ'), 0xE5);
  // Code pages without a table.
  EXPECT_THROW_MSG(CodePage::Get(0), "La página de códigos 0 no está disponible");
  EXPECT_THROW_MSG(CodePage::Get(1255), "La página de códigos 1255 no está disponible");
}

}  // namespace
}  // namespace tv
