// Letter case set aside, for comparisons and keys that ignore it. Which
// letters have a case depends on what the text is, so each kind of text has
// its own functions:
//
// - ASCII: names the program and the systems it talks to fix in ASCII
//   (files, dBase fields, encodings, help files and their pages, command
//   words). Only A-Z and a-z; every other byte stays as it is, whatever the
//   locale, so a name compares the same on every machine.
// - ANSI (Windows-1252): the codes of the work tables. The ASCII letters and
//   the capitals of Windows-1252 (À-Þ but ×, and Š Œ Ž Ÿ) fold to lower case.
// - UTF-8: the help's text, for its search and its index. The ASCII letters
//   and the Latin-1 capitals (U+00C0-U+00DE but ×) fold to lower case.
//
// No function changes its argument.
#pragma once

#include <string>
#include <string_view>

namespace tv {

// The ASCII letter `c` in lower case; any other byte as it is.
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// The ASCII letter `c` in upper case; any other byte as it is.
constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// The text with its ASCII letters in lower case.
std::string LowerAscii(std::string_view text);
// The text with its ASCII letters in upper case.
std::string UpperAscii(std::string_view text);
// Whether the two texts are the same but for the case of ASCII letters.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
// Whether `text` ends with `ending` but for the case of ASCII letters.
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view ending);

// The Windows-1252 text with its letters in lower case.
std::string FoldAnsiCase(std::string_view ansi);

// The UTF-8 text with its ASCII and Latin-1 letters (á, Ñ...) in lower case.
// The byte after a lead byte C3 is never taken for an ASCII letter.
std::string FoldUtf8Case(std::string_view utf8);

}  // namespace tv
