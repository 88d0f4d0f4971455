// Text for the wide functions of Windows (UTF-16), from the program's UTF-8,
// and back.
#pragma once

#include <string>
#include <string_view>

namespace tv {

std::wstring Wide(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace tv
