// Inside a WorkTable: its state and the steps that its operations share.
// Only the WorkTable sources include this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "code_page.h"
#include "dbf_format.h"
#include "row_window.h"
#include "table_appender.h"
#include "table_file.h"
#include "text_messages.h"
#include "work_table.h"

namespace tv {

struct WorkTable::Impl {
  Impl(std::filesystem::path directory, std::string name, Access how, std::string owner)
      : dir(std::move(directory)),
        fileName(std::move(name)),
        access(how),
        component(std::move(owner)) {}

  // The row in the file, or in the batch of rows not yet written.
  const unsigned char* Row(std::uint32_t row) const {
    if (const unsigned char* bytes = window->Held(row)) return bytes;
    if (appender) {
      if (const unsigned char* bytes = appender->PendingRow(row)) return bytes;
    }
    return window->Read(row, appender ? appender->rowsInFile() : layout.rowCount);
  }
  // The current row, the new row while one is filled, or null.
  const unsigned char* CurrentRow() const;
  // The first row from `from` on that is not marked deleted.
  std::optional<std::uint32_t> NextValidRow(std::uint32_t from) const;
  // A field of a row as text (WorkTable::Text).
  std::string RowText(int field, const unsigned char* row) const;

  void RequireOpen() const {
    if (!file) Closed();
  }
  // A new row is only filled while the table is open.
  void RequireNewRow() const {
    if (!filling) NotFilling();
  }
  const dbf::FieldLayout& Field(int field) const {
    RequireOpen();
    if (static_cast<std::size_t>(field) >= layout.fields.size()) NoSuchField(field);
    return layout.fields[static_cast<std::size_t>(field)];
  }
  [[noreturn]] void Closed() const;
  [[noreturn]] void NotFilling() const;
  [[noreturn]] static void NoSuchField(int field);
  // A field's value that is not a number of that kind: Error naming the
  // value, the field and the table.
  [[noreturn]] void NotANumber(NumberKind kind, int field, std::string_view utf8) const;
  std::string Shown() const { return file->path().string(); }  // in messages

  std::filesystem::path dir;
  std::string fileName;  // NAME.DBF, or the file's name as given
  Access access;
  std::string component;

  std::unique_ptr<TableFile> file;
  std::unique_ptr<TableFile> created;  // the file Create made, until Open takes it
  std::unique_ptr<TableAppender> appender;
  dbf::Layout layout;
  std::unique_ptr<Recoder> toAnsi, fromAnsi;
  // Rows read from the file; there while the table is open.
  mutable std::optional<RowWindow> window;

  static constexpr std::uint32_t kNoRow = 0xFFFFFFFF;
  std::uint32_t current = kNoRow;
  bool eof = true;
  bool filling = false;
  unsigned char* newRow = nullptr;  // the row being filled, in the appender's batch
};

}  // namespace tv
