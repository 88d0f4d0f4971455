#include "new_table.h"

#include <algorithm>
#include <stdexcept>

#include "field_codec.h"

namespace tv {
namespace {

// The layout of a new table with these fields, as created.
dbf::Layout LayoutOf(const std::vector<FieldDef>& fields, const std::string& name) {
  const auto header = dbf::NewTableHeader(fields, platform::LocalTime{});
  return dbf::ParseHeader(header, header.size(), name);
}

}  // namespace

NewTable::NewTable(Conversion& conversion, std::string name, const std::vector<FieldDef>& fields)
    : conversion_(conversion),
      name_(std::move(name)),
      table_(conversion.tables ? &conversion.tables->Create(name_, fields) : nullptr),
      layout_(LayoutOf(fields, name_)),
      fromAnsi_(CodePage::Ansi(), CodePage::Get(layout_.codePage)),
      toAnsi_(CodePage::Get(layout_.codePage), CodePage::Ansi()),
      row_(table_ ? 0 : layout_.rowLength, ' ') {}

int NewTable::Field(std::string_view name) const {
  const auto& fields = layout_.fields;
  const auto found = std::find_if(fields.begin(), fields.end(),
                                  [&](const dbf::FieldLayout& f) { return f.name == name; });
  if (found == fields.end()) throw std::logic_error("no field " + std::string(name));
  return static_cast<int>(found - fields.begin());
}

void NewTable::Append(const Source& source) {
  source_ = source;
  valid_ = true;
  if (table_) {
    table_->Append();
  } else {
    std::fill(row_.begin(), row_.end(), ' ');
  }
}

void NewTable::SetText(int field, std::string_view ansiText) {
  const dbf::FieldLayout& f = FieldAt(field);
  if (ansiText.size() > f.length && f.storage == dbf::Storage::Text) NoteCut(f, ansiText);
  if (table_) return table_->SetText(field, ansiText);
  valid_ &= conversion_.Stoppable(source_, f.name, [&] {
    if (f.storage == dbf::Storage::Text) {
      dbf::EncodeText(row_.data(), f, ansiText, fromAnsi_);
    } else {
      dbf::EncodeWholeNumber(row_.data(), f, ansiText);
    }
  });
}

void NewTable::NoteCut(const dbf::FieldLayout& field, std::string_view ansiText) {
  conversion_.report.Add(run::Finding::ValueCut, name_, [&] {
    return run::MessageText(run::Finding::ValueCut,
                            {SourceText(source_), field.name, name_, std::to_string(field.length),
                             AnsiToUtf8(ansiText.substr(0, field.length))});
  });
}

void NewTable::SetLogical(int field, bool value) {
  const dbf::FieldLayout& f = FieldAt(field);
  if (table_) return table_->SetLogical(field, value);
  valid_ &=
      conversion_.Stoppable(source_, f.name, [&] { dbf::EncodeLogical(row_.data(), f, value); });
}

void NewTable::SetFloat(int field, double value) {
  const dbf::FieldLayout& f = FieldAt(field);
  if (table_) return table_->SetFloat(field, value);
  valid_ &= conversion_.Stoppable(source_, f.name, [&] { dbf::EncodeReal(row_.data(), f, value); });
}

std::string NewTable::Stored(int field) const {
  if (table_) return table_->Text(field);
  return dbf::CharacterText(layout_.fields[static_cast<std::size_t>(field)], row_.data(), toAnsi_);
}

void NewTable::Post() {
  if (table_) table_->Post();
  if (valid_) ++rows_;
}

void NewTable::Close() {
  if (table_) table_->Close();
  conversion_.report.AddSummary(
      rows_ == 1 ? run::MessageText(run::Message::TableRow, {name_})
                 : run::MessageText(run::Message::TableRows, {name_, RunReport::CountText(rows_)}));
}

}  // namespace tv
