// Work tables: the dBase tables through which the program exchanges data with
// the timetabling product.
//
// A WorkTable is one table of a work directory, NAME.DBF (found whatever its
// letter case; created in upper case). It is closed, open with a current
// row, or open with a new row being filled (between Append and Post).
//
// Texts are 8-bit ANSI (Windows-1252) on this side; the table's own code
// page, named by its language driver, is converted on the way in and out.
//
// Guarantees:
// - Posted rows are written in batches (TableAppender). Close, and the
//   release of a table left open, write the rest; the file is a valid table
//   at every moment, so a killed process leaves one that every dBase reader
//   opens, holding the rows posted before the last batch.
// - The bytes of a file are never trusted: a file that is truncated or whose
//   header does not add up raises Error naming it.
// - Locate finds the first matching row in file order, going through the
//   rows from the first. A loop of many lookups reads the table once into a
//   FirstByKey instead (first_by_key.h).
//
// Every failure raises Error with the Spanish message the user reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf_format.h"
#include "field_def.h"
#include "file.h"

namespace tv {

enum class Access { Shared, Exclusive };

class WorkTable {
 public:
  // A closed table object for table `name` (NAME.DBF) in `dir`; a name with
  // an extension names the file itself. `component` names the object in
  // field errors ("wwTableProfesor: No se encuentra el campo 'X'").
  WorkTable(std::filesystem::path dir, std::string name, Access access, std::string component = {});
  ~WorkTable();
  WorkTable(const WorkTable&) = delete;
  WorkTable& operator=(const WorkTable&) = delete;

  // A closed table object for the file itself, as named (found whatever its
  // letter case, no extension added).
  static std::unique_ptr<WorkTable> OfFile(const std::filesystem::path& file, Access access);

  // Creates NAME.DBF in `dir` with exactly these fields, no rows and no index,
  // replacing a file of that name (unless another program holds it open).
  // Returns a closed table object with shared access.
  static std::unique_ptr<WorkTable> Create(const std::filesystem::path& dir, std::string name,
                                           const std::vector<FieldDef>& fields);

  // Makes the empty file `created`, just created with its lock, a new table
  // with exactly these fields and no rows, and returns it open with shared
  // access. The table goes by the name `shownAs`, the file it is to become
  // once in place: messages name that ("No se puede crear la tabla
  // '<shownAs>': <reason>"), and FilePath gives it.
  static std::unique_ptr<WorkTable> CreateIn(platform::File created,
                                             const std::filesystem::path& shownAs,
                                             const std::vector<FieldDef>& fields);

  // Opens the table with the current row on its first row. Opening an open
  // table does nothing.
  void Open();
  // Closes the table; a row never posted is not written. Closing a closed
  // table does nothing.
  void Close();
  bool Active() const;

  // The path of the table file (once opened, the one found on disk).
  std::filesystem::path FilePath() const;
  // The fields of the open table, in file order.
  const std::vector<dbf::FieldLayout>& Fields() const;
  // The code page of the open table's texts.
  int CodePage() const;
  // The number of a field, whatever the letter case of the name; throws
  // Error "No se encuentra el campo '<name>'".
  int FieldNumber(std::string_view name) const;

  // Starts a new row in which every field is blank.
  void Append();
  // Assigns a text: a character field keeps its first `width` characters; a
  // numeric field takes the whole-number rule, an empty text making it blank
  // (Error "'<text>' no es un valor entero válido para el campo '<name>'").
  void SetText(int field, std::string_view ansiText);
  void SetLogical(int field, bool value);
  // Stores the value exactly when its shortest decimal form fits the field.
  void SetFloat(int field, double value);
  // Writes the new row after the rows already in the file.
  void Post();

  // Makes the first row whose field value equals the key (the whole value
  // without its fill blanks, letters with their case) the current row and
  // returns true; returns false and keeps the current row otherwise. An empty
  // key matches nothing.
  bool Locate(int field, std::string_view ansiKey);

  void First();
  void Next();
  // The number of the current row in the file, from 0 (not while a new row
  // is being filled).
  std::uint32_t RowNumber() const;
  // True for an empty table, and after Next from the last row.
  bool Eof() const;

  // The field of the current row (or of the new row being filled):
  // as text (character fields without trailing blanks, numbers in decimal or
  // in general format with the regional separator, a blank number as the
  // empty text);
  std::string Text(int field) const;
  // as a whole number (character fields by the whole-number rule, floats
  // rounded half to even, blank numbers 0);
  std::int32_t Integer(int field) const;
  // as a floating-point number (character fields by the decimal-number rule).
  // A value that is no number of the kind asked for raises Error naming it,
  // the field and the table ("'x' no es un valor entero válido para el campo
  // 'DIA' de la tabla '…'"); a number field whose stored value is no number
  // (NaN, an infinity) or lies beyond the range of a double raises the
  // table's damage Error naming the field, whatever it is read as.
  double Float(int field) const;

  // The same operations, naming the field.
  void SetText(std::string_view field, std::string_view ansiText) {
    SetText(FieldNumber(field), ansiText);
  }
  void SetLogical(std::string_view field, bool value) { SetLogical(FieldNumber(field), value); }
  void SetFloat(std::string_view field, double value) { SetFloat(FieldNumber(field), value); }
  bool Locate(std::string_view field, std::string_view ansiKey) {
    return Locate(FieldNumber(field), ansiKey);
  }
  std::string Text(std::string_view field) const { return Text(FieldNumber(field)); }
  std::int32_t Integer(std::string_view field) const { return Integer(FieldNumber(field)); }
  double Float(std::string_view field) const { return Float(FieldNumber(field)); }

 private:
  struct Impl;  // work_table_impl.h
  std::unique_ptr<Impl> impl_;
};

}  // namespace tv
