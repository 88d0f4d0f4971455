// The byte tables of the single-byte code pages that dBase tables name in
// their language driver, generated once by scripts/code_page_tables.py so that
// every system converts the same, byte for byte.
#pragma once

#include <array>
#include <span>

namespace tv {

struct CodePageTable {
  int number;                       // such as 437, 850 or 1252
  std::array<char16_t, 128> upper;  // the Unicode character of each byte from
                                    // 0x80 on; the bytes below are ASCII
};

// Every code page with a table, in ascending order of number.
std::span<const CodePageTable> CodePageTables();

}  // namespace tv
