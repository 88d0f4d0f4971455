// Writing a WorkTable: a new row filled in place in the appender's batch,
// field by field, and posted after the rows already in the file.
#include <cstring>

#include "dbf_messages.h"
#include "field_codec.h"
#include "work_table_impl.h"

namespace tv {

void WorkTable::Append() {
  Impl& t = *impl_;
  t.RequireOpen();
  if (!t.file->writable()) {
    dbf::Fail(dbf::Message::CannotWrite,
              {t.Shown(), platform::SystemError::Of(platform::SystemError::Denied).Text()});
  }
  if (!t.appender) {
    t.appender = std::make_unique<TableAppender>(*t.file, t.layout.headerLength, t.layout.rowLength,
                                                 t.layout.rowCount);
  }
  t.newRow = t.appender->NextRow();
  std::memset(t.newRow, ' ', t.layout.rowLength);
  t.filling = true;
}

void WorkTable::SetText(int field, std::string_view ansiText) {
  Impl& t = *impl_;
  t.RequireNewRow();
  const dbf::FieldLayout& f = t.Field(field);
  if (f.storage == dbf::Storage::Text) {
    dbf::EncodeText(t.newRow, f, ansiText, *t.fromAnsi);
  } else {
    dbf::EncodeWholeNumber(t.newRow, f, ansiText);
  }
}

void WorkTable::SetLogical(int field, bool value) {
  Impl& t = *impl_;
  t.RequireNewRow();
  dbf::EncodeLogical(t.newRow, t.Field(field), value);
}

void WorkTable::SetFloat(int field, double value) {
  Impl& t = *impl_;
  t.RequireNewRow();
  dbf::EncodeReal(t.newRow, t.Field(field), value);
}

void WorkTable::Post() {
  Impl& t = *impl_;
  t.RequireNewRow();
  const std::uint32_t row = t.layout.rowCount;
  t.filling = false;
  t.layout.rowCount = row + 1;
  t.current = row;
  t.eof = false;
  t.appender->Add();
}

}  // namespace tv
