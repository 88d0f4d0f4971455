#include "new_table_set.h"

#include <algorithm>
#include <optional>

#include "atomic_file.h"
#include "dbf_messages.h"
#include "file.h"
#include "file_lookup.h"
#include "file_system.h"
#include "run_messages.h"
#include "temporary_file.h"
#include "utf8_path.h"

namespace tv {
namespace {

using platform::SystemError;

// NAME.MDX, the old index of NAME.DBF.
std::string IndexOf(const std::string& fileName) {
  return fileName.substr(0, fileName.size() - 4) + ".MDX";
}

// Throws the Error of a NAME.DBF that a new table cannot replace, or of a
// NAME.MDX that Windows would refuse to remove (a read-only file), which
// would stay beside a table it does not index.
void CheckReplaceable(const std::filesystem::path& folder, const std::string& fileName) {
  const std::filesystem::path target = folder / fileName;
  for (const auto& file : FindCaseVariants(folder, fileName)) {
    const SystemError error = platform::CheckReplaceable(file);
    if (!error) continue;
    if (error.kind() == SystemError::InUse) dbf::Fail(dbf::Message::InUse, {file.string()});
    dbf::Fail(dbf::Message::CannotCreate, {target.string(), error.Text()});
  }
  for (const auto& index : FindCaseVariants(folder, IndexOf(fileName))) {
    // One that another program holds stays, as when tables are deleted.
    const SystemError error = platform::CheckReplaceable(index);
    if (error.kind() == SystemError::Denied) {
      run::Fail(run::Message::CannotRemoveIndex, {index.string(), error.Text()});
    }
  }
}

// Puts the new table in the place of NAME.DBF, unless it is there already:
// other letter cases of the name go, then the table moves onto the name.
// Then NAME.MDX goes, unless another program holds it, as when tables are
// deleted.
void MoveIntoPlace(const std::filesystem::path& folder, const std::string& fileName,
                   const std::filesystem::path& temporary) {
  const std::filesystem::path target = folder / fileName;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(temporary, ec))) {
    // Another letter case of the name goes first, even where letter case is
    // ignored: a rename onto it would keep its case there.
    for (const auto& old : FindCaseVariants(folder, fileName)) {
      if (old.filename() != fileName) platform::RemoveFile(old);
    }
    if (const SystemError error = platform::RenameFile(temporary, target)) {
      if (error.kind() == SystemError::InUse) dbf::Fail(dbf::Message::InUse, {target.string()});
      dbf::Fail(dbf::Message::CannotCreate, {target.string(), error.Text()});
    }
  }
  for (const auto& old : FindCaseVariants(folder, IndexOf(fileName))) {
    if (!platform::IsLockedByAnother(old)) platform::RemoveFile(old);
  }
}

// A journal's line: NAME.DBF, a tab, the name of its new table's file.
struct Move {
  std::string fileName;
  std::string temporary;
};

// Whether a line of a journal names a table of the folder and a temporary
// file of it: never a path elsewhere, whatever the file holds.
bool IsValid(const Move& move) {
  const std::string& name = move.fileName;
  if (name.size() < 5 || name.size() > 14 || name.compare(name.size() - 4, 4, ".DBF") != 0) {
    return false;
  }
  const bool plainName = std::all_of(name.begin(), name.end() - 4, [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  const std::string& temporary = move.temporary;
  return plainName && temporary.compare(0, name.size() + 2, name + ".~") == 0 &&
         temporary.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
}

std::string JournalText(const std::vector<Move>& moves) {
  std::string text;
  for (const Move& move : moves) text += move.fileName + '\t' + move.temporary + '\n';
  return text;
}

// The moves of the folder's journal; nothing without a journal.
std::optional<std::vector<Move>> ReadJournal(const std::filesystem::path& journal) {
  platform::File file;
  if (const SystemError error =
          file.Open(journal, platform::File::Mode::Read, platform::Lock::None)) {
    // Anything but a file of that name is no journal of ours.
    if (error.kind() == SystemError::NotFound || error.kind() == SystemError::NotRegular) {
      return std::nullopt;
    }
    run::Fail(run::Message::CannotReadJournal, {journal.string(), error.Text()});
  }
  std::string text(64 * 1024, '\0');
  std::size_t read = 0;
  if (const SystemError error = file.ReadAt(text.data(), text.size(), 0, read)) {
    run::Fail(run::Message::CannotReadJournal, {journal.string(), error.Text()});
  }
  text.resize(read);
  std::vector<Move> moves;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) {
      Move move{line.substr(0, tab), line.substr(tab + 1)};
      if (IsValid(move)) moves.push_back(std::move(move));
    }
    start = end + 1;
  }
  return moves;
}

}  // namespace

NewTableSet::NewTableSet(std::filesystem::path folder, const WorkFolderLock& lock)
    : folder_(std::move(folder)), lock_(lock) {}

NewTableSet::~NewTableSet() {
  if (committed_) return;
  for (NewTable& table : tables_) {
    table.table.reset();
    platform::RemoveFile(table.temporary);
  }
}

WorkTable& NewTableSet::Create(const std::string& name, const std::vector<FieldDef>& fields) {
  const std::string fileName = name + ".DBF";
  CheckReplaceable(folder_, fileName);
  const std::filesystem::path target = folder_ / fileName;
  platform::File file;
  std::filesystem::path temporary;
  if (const SystemError error = CreateTemporary(target, platform::Lock::Shared, file, temporary)) {
    dbf::Fail(dbf::Message::CannotCreate, {target.string(), error.Text()});
  }
  // Removed, even when it cannot become a table, unless committed.
  tables_.push_back({fileName, temporary, nullptr});
  tables_.back().table = WorkTable::CreateIn(std::move(file), target, fields);
  return *tables_.back().table;
}

void NewTableSet::Commit() {
  std::vector<Move> moves;
  for (NewTable& table : tables_) {
    table.table->Close();
    moves.push_back({table.fileName, platform::Utf8(table.temporary.filename())});
  }
  lock_.CheckStillHeld();
  for (const NewTable& table : tables_) CheckReplaceable(folder_, table.fileName);
  {
    AtomicFile journal(folder_ / kJournal);
    journal.Write(JournalText(moves));
    journal.Commit();
  }
  committed_ = true;
  for (const NewTable& table : tables_) MoveIntoPlace(folder_, table.fileName, table.temporary);
  platform::RemoveFile(folder_ / kJournal);
}

void FinishReplacement(const std::filesystem::path& folder) {
  const std::filesystem::path journal = folder / NewTableSet::kJournal;
  const auto moves = ReadJournal(journal);
  if (!moves) return;
  for (const Move& move : *moves) {
    MoveIntoPlace(folder, move.fileName, folder / platform::PathFromUtf8(move.temporary));
  }
  platform::RemoveFile(journal);
}

}  // namespace tv
