// A table a converter rebuilds, row by row: a new table of the run's set, or
// in a check no file at all, its values converted all the same, so that a
// check meets every error a run would.
//
// A text longer than its character field is cut to the field, as the table
// keeps it; each cut is a finding of the run's report, naming the row's
// source. Once closed, the table's rows are a line of the report's summary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "conversion.h"
#include "dbf_format.h"

namespace tv {

class NewTable {
 public:
  // The table NAME with exactly these fields, empty.
  NewTable(Conversion& conversion, std::string name, const std::vector<FieldDef>& fields);

  // The number of a field; the fields are those the converter gave.
  int Field(std::string_view name) const;

  // Starts a new row, every field blank, for the element `source`.
  void Append(const Source& source);
  // Assigns a value as WorkTable does. An Error of the value stops a run; in
  // a check it is a finding, and the row is not counted. In a run the table
  // checks the value alone: a check's catching costs a run nothing.
  void SetText(int field, std::string_view ansiText);
  void SetLogical(int field, bool value);
  void SetFloat(int field, double value);
  void SetText(std::string_view field, std::string_view ansiText) {
    SetText(Field(field), ansiText);
  }
  // The value of a character field of the new row as the table keeps it.
  std::string Stored(int field) const;
  std::string Stored(std::string_view field) const { return Stored(Field(field)); }
  // Adds the new row to the table.
  void Post();
  // Writes the last rows, and tells the report how many rows the table has.
  void Close();

 private:
  const dbf::FieldLayout& FieldAt(int field) const {
    return layout_.fields[static_cast<std::size_t>(field)];
  }
  // Reports a text longer than its field, as the field keeps it.
  void NoteCut(const dbf::FieldLayout& field, std::string_view ansiText);

  Conversion& conversion_;
  std::string name_;
  WorkTable* table_;  // null in a check
  dbf::Layout layout_;
  Recoder fromAnsi_, toAnsi_;
  std::vector<unsigned char> row_;  // the new row, in a check
  Source source_{};
  bool valid_ = true;  // no value of the row failed
  std::uint64_t rows_ = 0;
};

}  // namespace tv
