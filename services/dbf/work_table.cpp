// A WorkTable's files and its life: deleting and creating table files,
// opening and closing, and its fields. Reading rows is in
// work_table_reading.cpp, writing them in work_table_writing.cpp.
#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "atomic_file.h"
#include "case_folding.h"
#include "dbf_messages.h"
#include "error.h"
#include "file_lookup.h"
#include "file_system.h"
#include "regional.h"
#include "work_table_impl.h"

namespace tv {

using dbf::Message;

WorkTable::WorkTable(std::filesystem::path dir, std::string name, Access access,
                     std::string component)
    : impl_(std::make_unique<Impl>(std::move(dir),
                                   name.find('.') == std::string::npos ? name + ".DBF" : name,
                                   access, std::move(component))) {}

WorkTable::~WorkTable() {
  // A table released open keeps the rows posted to it too. A failure here
  // has nobody to reach: the table is only released open when an error is
  // already ending the run.
  if (impl_->appender) {
    try {
      impl_->appender->Write();
    } catch (const Error&) {
    }
  }
}

std::unique_ptr<WorkTable> WorkTable::Create(const std::filesystem::path& dir, std::string name,
                                             const std::vector<FieldDef>& fields) {
  const std::string fileName = UpperAscii(name) + ".DBF";
  const std::filesystem::path target = dir / fileName;
  const auto existing = FindCaseVariants(dir, fileName);
  for (const auto& file : existing) {
    if (platform::IsLockedByAnother(file)) Fail(Message::InUse, {file.string()});
  }
  const auto header = dbf::NewTableHeader(fields, platform::ToLocalTime(std::time(nullptr)));
  // Put in place whole, then kept open with its lock, so that no other
  // program comes between the table's creation and its rows.
  AtomicFile out(target, std::string(dbf::Pattern(Message::CannotCreate)), platform::Lock::Shared);
  out.Write(std::string_view(reinterpret_cast<const char*>(header.data()), header.size()));
  platform::File file = out.Commit();
  for (const auto& old : existing) {
    // Where letter case is ignored, the old name is the new table's own.
    std::error_code ec;
    if (old.filename() != fileName && !std::filesystem::equivalent(old, target, ec)) {
      platform::RemoveFile(old);
    }
  }
  auto table = std::make_unique<WorkTable>(dir, fileName, Access::Shared);
  table->impl_->created = std::make_unique<TableFile>(target, std::move(file));
  return table;
}

std::unique_ptr<WorkTable> WorkTable::CreateIn(platform::File created,
                                               const std::filesystem::path& shownAs,
                                               const std::vector<FieldDef>& fields) {
  const auto header = dbf::NewTableHeader(fields, platform::ToLocalTime(std::time(nullptr)));
  std::size_t written = 0;
  if (const auto error = created.WriteAt(header.data(), header.size(), 0, written)) {
    Fail(Message::CannotCreate, {shownAs.string(), error.Text()});
  }
  auto table = std::make_unique<WorkTable>(shownAs.parent_path(), shownAs.filename().string(),
                                           Access::Shared);
  table->impl_->created = std::make_unique<TableFile>(shownAs, std::move(created));
  table->Open();
  return table;
}

std::unique_ptr<WorkTable> WorkTable::OfFile(const std::filesystem::path& file, Access access) {
  auto table = std::make_unique<WorkTable>(file.parent_path().empty() ? "." : file.parent_path(),
                                           "", access);
  table->impl_->fileName = file.filename().string();
  return table;
}

std::filesystem::path WorkTable::FilePath() const {
  if (impl_->file) return impl_->file->path();
  return FindFile(impl_->dir, impl_->fileName);
}

void WorkTable::Open() {
  Impl& t = *impl_;
  if (t.file) return;
  auto file = t.created ? std::move(t.created)
                        : std::make_unique<TableFile>(FilePath(), t.access == Access::Exclusive);
  const std::uint64_t size = file->Size();
  std::vector<unsigned char> header(dbf::kHeaderPrefix);
  header.resize(file->ReadAt(header.data(), header.size(), 0));
  if (header.size() == dbf::kHeaderPrefix) {
    header.resize(std::max<std::size_t>(dbf::kHeaderPrefix, dbf::HeaderLength(header.data())));
    header.resize(file->ReadAt(header.data(), header.size(), 0));
  }
  t.layout = dbf::ParseHeader(header, size, file->path().string());
  const auto& page = tv::CodePage::Get(t.layout.codePage);
  t.toAnsi = std::make_unique<Recoder>(page, tv::CodePage::Ansi());
  t.fromAnsi = std::make_unique<Recoder>(tv::CodePage::Ansi(), page);
  t.window.emplace(*file, t.layout.headerLength, t.layout.rowLength);
  t.file = std::move(file);
  First();
}

void WorkTable::Close() {
  Impl& t = *impl_;
  // Whatever the writing of the last rows says, the table ends closed.
  t.window.reset();
  const auto file = std::move(t.file);
  const auto appender = std::move(t.appender);
  t.filling = false;
  t.current = Impl::kNoRow;
  t.eof = true;
  if (appender) appender->Write();
}

bool WorkTable::Active() const { return impl_->file != nullptr; }

void WorkTable::Impl::Closed() const { Fail(Message::Closed, {FindFile(dir, fileName).string()}); }

void WorkTable::Impl::NotFilling() const {
  RequireOpen();
  throw std::logic_error("no row is being filled");
}

void WorkTable::Impl::NoSuchField(int field) {
  throw std::out_of_range("field number " + std::to_string(field));
}

const std::vector<dbf::FieldLayout>& WorkTable::Fields() const {
  impl_->RequireOpen();
  return impl_->layout.fields;
}

int WorkTable::CodePage() const {
  impl_->RequireOpen();
  return impl_->layout.codePage;
}

int WorkTable::FieldNumber(std::string_view name) const {
  const Impl& t = *impl_;
  if (t.file) {
    for (std::size_t i = 0; i < t.layout.fields.size(); ++i) {
      if (EqualIgnoringAsciiCase(t.layout.fields[i].name, name)) return static_cast<int>(i);
    }
  }
  const std::string message = dbf::MessageText(Message::NoSuchField, {name});
  if (t.component.empty()) throw Error(message);
  Fail(Message::OfComponent, {t.component, message});
}

}  // namespace tv
