// Text for the system's 8-bit entry points (the "A" functions of Windows,
// such as HTML Help's HtmlHelpA), from the UTF-8 text of the program.
#pragma once

#include <string>
#include <string_view>

namespace tv::platform {

// On Windows the text in the ANSI code page of the user's locale
// (Windows-1252 on Spanish Windows), a character that the code page lacks
// becoming "?"; elsewhere the UTF-8 text as it is, which is what the
// system's 8-bit functions take there.
std::string SystemAnsiText(std::string_view utf8);

}  // namespace tv::platform
