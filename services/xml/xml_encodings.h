// Encodings that libxml2 is given by this program, so that documents load
// and save the same on every system, whether its libxml2 has iconv or not.
#pragma once

namespace tv {

// Registers windows-1252 with libxml2, from the same table as the program's
// ANSI code page (CodePage::Ansi()). Only the first call does anything.
void RegisterXmlEncodings();

}  // namespace tv
