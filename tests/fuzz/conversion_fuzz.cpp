// Arbitrary bytes as a SIGAD file through a whole conversion run and a check
// of it: each completes or ends in a Spanish error, and every table the run
// leaves opens.
#include <cstdint>

#include "conversion.h"
#include "error.h"
#include "fuzz_support.h"
#include "work_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = tv::fuzz::Scratch();
  const auto tables = folder / "VTEMP";
  std::filesystem::create_directories(tables);
  tv::fuzz::WriteBytes(folder / "centro.xml", data, size);
  try {
    tv::CheckConversion(folder / "centro.xml");
    tv::RunConversion(folder / "centro.xml", tables);
  } catch (const tv::Error&) {
  }
  for (const char* name : {"ASIGNOMT", "PROFT", "AULAT", "GRUPOST", "ASIGT"}) {
    if (!std::filesystem::exists(tables / (std::string(name) + ".DBF"))) continue;
    tv::WorkTable table(tables, name, tv::Access::Exclusive);
    table.Open();  // a table left behind that does not open is a finding
    for (table.First(); !table.Eof(); table.Next()) {
    }
  }
  return 0;
}
