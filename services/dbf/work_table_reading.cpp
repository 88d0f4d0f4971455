// Reading a WorkTable: moving through its rows, reading a field as text or
// as a number, and Locate.
#include <cstdint>
#include <stdexcept>

#include "error.h"
#include "field_codec.h"
#include "number_rules.h"
#include "text_messages.h"
#include "work_table_impl.h"

namespace tv {
void WorkTable::Impl::NotANumber(NumberKind kind, int field, std::string_view utf8) const {
  throw Error(NotANumberMessage(kind, utf8, Field(field).name, Shown()));
}

const unsigned char* WorkTable::Impl::CurrentRow() const {
  if (filling) return newRow;
  return current == kNoRow ? nullptr : Row(current);
}

std::optional<std::uint32_t> WorkTable::Impl::NextValidRow(std::uint32_t from) const {
  for (std::uint32_t row = from; row < layout.rowCount; ++row) {
    if (Row(row)[0] != dbf::kDeletedRow) return row;
  }
  return std::nullopt;
}

void WorkTable::First() {
  Impl& t = *impl_;
  t.RequireOpen();
  t.filling = false;
  const auto row = t.NextValidRow(0);
  t.current = row ? *row : Impl::kNoRow;
  t.eof = !row;
}

void WorkTable::Next() {
  Impl& t = *impl_;
  t.RequireOpen();
  t.filling = false;
  if (t.eof) return;
  const auto row = t.NextValidRow(t.current + 1);
  if (row) {
    t.current = *row;
  } else {
    t.eof = true;
  }
}

std::uint32_t WorkTable::RowNumber() const {
  const Impl& t = *impl_;
  t.RequireOpen();
  if (t.filling || t.current == Impl::kNoRow)
    throw std::logic_error("RowNumber without a row in the file");
  return t.current;
}

bool WorkTable::Eof() const { return impl_->eof; }

std::string WorkTable::Impl::RowText(int field, const unsigned char* row) const {
  const dbf::FieldLayout& f = Field(field);
  if (f.storage == dbf::Storage::Text && row) return dbf::CharacterText(f, row, *toAnsi);
  const dbf::Value v = dbf::Decode(f, row, *toAnsi, Shown());
  switch (v.kind) {
    case dbf::Value::Null:
      return {};
    case dbf::Value::Text:
      return v.text;
    case dbf::Value::Whole:
      return std::to_string(v.whole);
    case dbf::Value::Real:
      return FormatGeneral(v.real, RegionalDecimalSeparator());
    case dbf::Value::Boolean:
      return v.whole ? "True" : "False";
  }
  return {};
}

std::string WorkTable::Text(int field) const {
  impl_->RequireOpen();
  return impl_->RowText(field, impl_->CurrentRow());
}

std::int32_t WorkTable::Integer(int field) const {
  const Impl& t = *impl_;
  t.RequireOpen();
  if (dbf::IsTextStorage(t.Field(field).storage)) {
    const std::string text = t.RowText(field, t.CurrentRow());
    if (const auto value = ParseWholeNumber(text)) return *value;
    t.NotANumber(NumberKind::Whole, field, AnsiToUtf8(text));
  }
  const dbf::Value v = dbf::Decode(t.Field(field), t.CurrentRow(), *t.toAnsi, t.Shown());
  switch (v.kind) {
    case dbf::Value::Whole:
    case dbf::Value::Boolean:
      if (v.whole < INT32_MIN || v.whole > INT32_MAX)
        t.NotANumber(NumberKind::Whole, field, std::to_string(v.whole));
      return static_cast<std::int32_t>(v.whole);
    case dbf::Value::Real:
      if (const auto value = RoundToWholeNumber(v.real)) return *value;
      t.NotANumber(NumberKind::Whole, field, FormatGeneral(v.real, RegionalDecimalSeparator()));
    default:
      return 0;
  }
}

double WorkTable::Float(int field) const {
  const Impl& t = *impl_;
  t.RequireOpen();
  if (dbf::IsTextStorage(t.Field(field).storage)) {
    const std::string text = t.RowText(field, t.CurrentRow());
    if (const auto value = ParseDecimalNumber(text, RegionalDecimalSeparator())) return *value;
    t.NotANumber(NumberKind::Decimal, field, AnsiToUtf8(text));
  }
  const dbf::Value v = dbf::Decode(t.Field(field), t.CurrentRow(), *t.toAnsi, t.Shown());
  switch (v.kind) {
    case dbf::Value::Whole:
    case dbf::Value::Boolean:
      return static_cast<double>(v.whole);
    case dbf::Value::Real:
      return v.real;
    default:
      return 0;
  }
}

bool WorkTable::Locate(int field, std::string_view ansiKey) {
  Impl& t = *impl_;
  t.RequireOpen();
  t.Field(field);
  if (t.filling) throw std::logic_error("Locate while a row is being filled");
  if (ansiKey.empty()) return false;
  for (auto row = t.NextValidRow(0); row; row = t.NextValidRow(*row + 1)) {
    if (t.RowText(field, t.Row(*row)) == ansiKey) {
      t.current = *row;
      t.eof = false;
      return true;
    }
  }
  return false;
}

}  // namespace tv
