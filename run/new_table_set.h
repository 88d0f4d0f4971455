// The tables an exportar rebuilds, built beside the tables they replace and
// put in their place together: a run that stops on an error changes no table
// and leaves no file behind, and one that completes leaves the whole new set.
//
// Each new table NAME is written to a temporary file beside NAME.DBF
// (temporary_file.h). Commit, once every table is written, records the
// replacements in the work folder's journal, TransVormosSigad.jnl, written
// whole in one step; then moves each new table onto NAME.DBF, removing other
// letter cases of that name and the old index NAME.MDX; then removes the
// journal. The journal is the point of no return:
//   - a run killed before it exists leaves the old set, and temporaries that
//     the next run making those tables removes;
//   - once it exists, the next run of either direction finishes the moves
//     (FinishReplacement) before it reads or writes any table.
// Only while the moves are under way, a few renames in one folder, can
// another program see some new tables and some old ones, and a run killed
// then leaves them so until the next run.
//
// Everything here happens under the work folder's lock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "work_folder_lock.h"
#include "work_table.h"

namespace tv {

class NewTableSet {
 public:
  // A set for the tables of `folder`, which `lock` holds for the set's life.
  NewTableSet(std::filesystem::path folder, const WorkFolderLock& lock);
  // Removes the new tables of a set not committed.
  ~NewTableSet();
  NewTableSet(const NewTableSet&) = delete;
  NewTableSet& operator=(const NewTableSet&) = delete;

  // A new table NAME (upper case) with exactly these fields, open, with no
  // rows; the set owns it. Throws the Error of a table that could not take
  // its place: "La tabla '<file>' está en uso por otro programa; …" for a
  // NAME.DBF that another program holds, "No se puede crear la tabla
  // '<folder>/NAME.DBF': <reason>" for a folder of that name, a work folder
  // where no file can be made or, on Windows, a read-only NAME.DBF ("El
  // archivo es de sólo lectura"); "No se puede borrar el índice
  // '<folder>/NAME.MDX': <reason>" for an old index that Windows would not
  // remove (read-only).
  WorkTable& Create(const std::string& name, const std::vector<FieldDef>& fields);

  // Closes every new table and puts them all in their place. Throws, before
  // anything is replaced, the Error of a table that cannot take its place
  // (as Create), of a row that could not be written, or of a lock that is no
  // longer the work folder's (WorkFolderLock::CheckStillHeld).
  void Commit();

  // The name of the work folder's journal.
  static constexpr const char* kJournal = "TransVormosSigad.jnl";

 private:
  struct NewTable {
    std::string fileName;             // NAME.DBF
    std::filesystem::path temporary;  // where it is written
    std::unique_ptr<WorkTable> table;
  };

  std::filesystem::path folder_;
  const WorkFolderLock& lock_;
  std::vector<NewTable> tables_;
  bool committed_ = false;
};

// Finishes the replacement that a run killed after writing the journal left
// half done, if any. Called under the work folder's lock before a run touches
// any table. Throws the Error of a table that cannot take its place, as
// NewTableSet::Create; the journal then stays for the next run.
void FinishReplacement(const std::filesystem::path& folder);

}  // namespace tv
