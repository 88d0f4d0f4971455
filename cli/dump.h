// transvormos dump: a table's fields and rows, for a person or as CSV.
#pragma once

#include <filesystem>
#include <ostream>

namespace tv {

// Prints the fields and valid rows of the table file named by `file`, as
// given (no extension is added), in UTF-8: aligned columns, or
// CSV (a header line of field names, then one line per row) when `csv`.
// Throws Error when the table cannot be read.
void DumpTable(const std::filesystem::path& file, bool csv, std::ostream& out);

}  // namespace tv
