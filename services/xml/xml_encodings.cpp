#include "xml_encodings.h"

#include <libxml/encoding.h>

#include "code_page.h"

namespace tv {
namespace {

// libxml2's result for a character the conversion cannot pass.
constexpr int kInputError = -2;

// windows-1252 to UTF-8: every byte is a character (the undefined ones stand
// for the character of their own number, as on Windows).
int DecodeAnsi(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
  if (!out || !outlen || !inlen) return -1;
  const CodePage& ansi = CodePage::Ansi();
  int read = 0, written = 0;
  std::string utf8;
  while (in && read < *inlen) {
    utf8.clear();
    AppendUtf8(utf8, ansi.ToUnicode(in[read]));
    if (written + static_cast<int>(utf8.size()) > *outlen) break;
    for (char c : utf8) out[written++] = static_cast<unsigned char>(c);
    ++read;
  }
  *outlen = written;
  *inlen = read;
  return written;
}

// UTF-8 to windows-1252. A character the code page lacks stops the
// conversion there, for libxml2 to write it as a character reference; a
// sequence cut at the end of the input waits for the rest.
int EncodeAnsi(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
  if (!out || !outlen || !inlen) return -1;
  const CodePage& ansi = CodePage::Ansi();
  int read = 0, written = 0, result = 0;
  while (in && read < *inlen && written < *outlen) {
    const unsigned char lead = in[read];
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0) {
      result = kInputError;
      break;
    }
    if (read + length > *inlen) break;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool malformed = false;
    for (int k = 1; k < length; ++k) {
      malformed = malformed || (in[read + k] & 0xC0) != 0x80;
      c = (c << 6) | (in[read + k] & 0x3F);
    }
    const int byte = malformed ? -1 : ansi.FromUnicode(c);
    if (byte < 0) {
      result = kInputError;
      break;
    }
    out[written++] = static_cast<unsigned char>(byte);
    read += length;
  }
  *outlen = written;
  *inlen = read;
  return result < 0 ? result : written;
}

}  // namespace

void RegisterXmlEncodings() {
  // Registered handlers come before iconv's, where libxml2 has iconv. The
  // handler is libxml2's from here on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  static const bool registered =
      xmlNewCharEncodingHandler("windows-1252", DecodeAnsi, EncodeAnsi) != nullptr;
#pragma GCC diagnostic pop
  (void)registered;
}

}  // namespace tv
