#include "xml_input.h"

namespace tv::xml {

bool Input::MayReadOn() {
  const xmlParserCtxtPtr p = parser_;
  if (!p) return true;
  if (!p->wellFormed) return false;
  if (p->input && p->input->end - p->input->base > kMaxHeld) return false;
  // libxml2 keeps an element's attributes in a table of five entries each,
  // grown by doubling: room for four times the limit was made for an element
  // past it. A namespace declaration in force takes two entries of another.
  if (p->maxatts > 5 * 4 * kMaxAttributes || p->nsNr > 2 * kMaxAttributes) return false;
  if (p->inSubset == 1) {
    if (!subsetStart_) subsetStart_ = offset_;
    if (offset_ - *subsetStart_ > kMaxInternalSubset) return false;
  }
  return true;
}

bool StartsWithDeclaration(std::string_view head) {
  const auto* b = reinterpret_cast<const unsigned char*>(head.data());
  const std::size_t n = head.size();
  auto matches = [&](std::size_t offset, std::size_t step, std::size_t pad) {
    const char* decl = "<?xml";
    for (std::size_t i = 0; i < 6; ++i) {
      const std::size_t at = offset + i * step;
      if (at + step > n) return false;
      const unsigned char c = b[at + pad];
      if (i < 5 ? c != static_cast<unsigned char>(decl[i])
                : !(c == ' ' || c == '\t' || c == '\r' || c == '\n'))
        return false;
      for (std::size_t k = 0; k < step; ++k) {
        if (k != pad && b[at + k] != 0) return false;
      }
    }
    return true;
  };
  const std::size_t utf8Bom = (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) ? 3 : 0;
  const std::size_t utf16Bom =
      (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) ? 2 : 0;
  return matches(utf8Bom, 1, 0) || matches(utf16Bom, 2, 0) || matches(utf16Bom, 2, 1);
}

}  // namespace tv::xml
