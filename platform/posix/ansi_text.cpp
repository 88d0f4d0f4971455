#include "ansi_text.h"

namespace tv::platform {

std::string SystemAnsiText(std::string_view utf8) { return std::string(utf8); }

}  // namespace tv::platform
