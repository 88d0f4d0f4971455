#include "new_table_set.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "test_support.h"
#include "work_folder_files.h"
#include "work_folder_lock.h"

namespace tv {
namespace {

const std::vector<FieldDef> kFields = {{"COD", FieldType::Character, 10}};

class NewTableSetTest : public ::testing::Test {
 protected:
  // A new table NAME with one row holding `code`.
  void Make(NewTableSet& set, const std::string& name, const std::string& code) {
    WorkTable& table = set.Create(name, kFields);
    table.Append();
    table.SetText(0, code);
    table.Post();
  }
  std::string Code(const std::string& name) const {
    WorkTable table(dir_.path(), name, Access::Shared);
    table.Open();
    return table.Text(0);
  }
  std::map<std::string, std::string> Files() const { return test::WorkFolderFiles(dir_.path()); }

  test::TempDir dir_;
};

TEST_F(NewTableSetTest, CommitPutsEveryTableInPlaceWithoutItsOldIndex) {
  test::WriteFile(dir_ / "ASIGNOMT.MDX", "an old index");
  test::WriteFile(dir_ / "proft.dbf", "an old table by another name");
  test::WriteFile(dir_ / "SOLUC.DBF", "not rebuilt");
  {
    const WorkFolderLock lock(dir_.path());
    NewTableSet set(dir_.path(), lock);
    Make(set, "ASIGNOMT", "nuevo");
    Make(set, "PROFT", "nuevo");
    EXPECT_EQ(Files().count("ASIGNOMT.DBF"), 0u) << "nothing in place before the commit";
    set.Commit();
  }
  EXPECT_EQ(Code("ASIGNOMT"), "nuevo");
  EXPECT_EQ(Code("PROFT"), "nuevo");
  std::map<std::string, std::string> expected = Files();
  EXPECT_EQ(expected.size(), 3u) << "the tables and SOLUC: no index, no journal, no temporary";
  EXPECT_EQ(expected.count("proft.dbf"), 0u);
  EXPECT_EQ(expected["SOLUC.DBF"], "not rebuilt");
}

TEST_F(NewTableSetTest, ASetNotCommittedLeavesEverythingAsItWas) {
  test::WriteFile(dir_ / "ASIGNOMT.DBF", "old");
  test::WriteFile(dir_ / "ASIGNOMT.MDX", "old index");
  const auto before = Files();
  {
    const WorkFolderLock lock(dir_.path());
    NewTableSet set(dir_.path(), lock);
    Make(set, "ASIGNOMT", "nuevo");
    Make(set, "PROFT", "nuevo");
  }
  EXPECT_EQ(Files(), before);
}

TEST_F(NewTableSetTest, ATableThatCannotTakeItsPlaceStopsBeforeAnyChange) {
  test::WriteFile(dir_ / "ASIGNOMT.DBF", "old");
  std::filesystem::create_directory(dir_ / "AULAT.DBF");
  const auto before = Files();
  const WorkFolderLock lock(dir_.path());
  {
    NewTableSet set(dir_.path(), lock);
    EXPECT_THROW_MSG(
        set.Create("AULAT", kFields),
        "No se puede crear la tabla '" + (dir_ / "AULAT.DBF").string() + "': Es un directorio");
  }
  std::filesystem::remove(dir_ / "AULAT.DBF");
  {
    // Held by another program between the table's making and the commit.
    NewTableSet set(dir_.path(), lock);
    Make(set, "ASIGNOMT", "nuevo");
    Make(set, "PROFT", "nuevo");
    WorkTable::Create(dir_.path(), "PROFT", kFields);
    WorkTable held(dir_.path(), "PROFT", Access::Exclusive);
    held.Open();
    auto withProft = Files();
    EXPECT_THROW_MSG(set.Commit(), "La tabla '" + (dir_ / "PROFT.DBF").string() +
                                       "' está en uso por otro programa; ciérrelo y vuelva a "
                                       "intentarlo");
    auto after = Files();
    EXPECT_EQ(after["ASIGNOMT.DBF"], "old");
    EXPECT_EQ(after["PROFT.DBF"], withProft["PROFT.DBF"]);
    EXPECT_EQ(after.count(NewTableSet::kJournal), 0u) << "nothing moved, no journal";
  }
  std::filesystem::remove(dir_ / "PROFT.DBF");
  EXPECT_EQ(Files(), before);
}

#ifdef _WIN32  // Windows neither replaces nor removes a read-only file
TEST_F(NewTableSetTest, AReadOnlyTableOrIndexStopsBeforeAnyChange) {
  namespace fs = std::filesystem;
  test::WriteFile(dir_ / "ASIGNOMT.DBF", "old");
  test::WriteFile(dir_ / "ASIGNOMT.MDX", "old index");
  const auto before = Files();
  auto readOnly = [](const fs::path& file, bool on) {
    fs::permissions(file, fs::perms::owner_write,
                    on ? fs::perm_options::remove : fs::perm_options::add);
  };
  const WorkFolderLock lock(dir_.path());
  readOnly(dir_ / "ASIGNOMT.DBF", true);
  {
    NewTableSet set(dir_.path(), lock);
    EXPECT_THROW_MSG(set.Create("ASIGNOMT", kFields), "No se puede crear la tabla '" +
                                                          (dir_ / "ASIGNOMT.DBF").string() +
                                                          "': El archivo es de sólo lectura");
  }
  readOnly(dir_ / "ASIGNOMT.DBF", false);
  EXPECT_EQ(Files(), before);
  {
    // Marked between the table's making and the commit.
    NewTableSet set(dir_.path(), lock);
    Make(set, "ASIGNOMT", "nuevo");
    readOnly(dir_ / "ASIGNOMT.MDX", true);
    EXPECT_THROW_MSG(set.Commit(), "No se puede borrar el índice '" +
                                       (dir_ / "ASIGNOMT.MDX").string() +
                                       "': El archivo es de sólo lectura");
  }
  readOnly(dir_ / "ASIGNOMT.MDX", false);
  EXPECT_EQ(Files(), before) << "nothing moved, no journal";
}
#endif

TEST_F(NewTableSetTest, ALockFileRemovedOrReplacedStopsTheCommit) {
  test::WriteFile(dir_ / "ASIGNOMT.DBF", "old");
  const WorkFolderLock lock(dir_.path());
  NewTableSet set(dir_.path(), lock);
  Make(set, "ASIGNOMT", "nuevo");
  // Someone removes the lock file, and another run locks a new one.
  std::error_code ec;
  if (!std::filesystem::remove(WorkFolderLock::LockFile(dir_.path()), ec)) {
    GTEST_SKIP() << "the held lock file cannot be removed here, as on Windows";
  }
  const WorkFolderLock other(dir_.path());
  EXPECT_THROW_MSG(set.Commit(), "El archivo de bloqueo '" +
                                     WorkFolderLock::LockFile(dir_.path()).string() +
                                     "' se ha borrado o sustituido durante la conversión; no se "
                                     "ha cambiado ninguna tabla. Vuelva a intentarlo");
  EXPECT_EQ(test::ReadFile(dir_ / "ASIGNOMT.DBF"), "old");
}

// A run killed after writing its journal left some tables moved and others
// not: the next run finishes the moves before anything else.
TEST_F(NewTableSetTest, AnInterruptedReplacementIsFinishedByTheNextRun) {
  std::filesystem::path temporaries[2];
  {
    const WorkFolderLock lock(dir_.path());
    NewTableSet set(dir_.path(), lock);
    Make(set, "ASIGNOMT", "nuevo");
    Make(set, "PROFT", "nuevo");
    set.Commit();
  }
  // As the journal stood: PROFT moved already, ASIGNOMT still to move.
  const auto moved = test::ReadFile(dir_ / "PROFT.DBF");
  std::filesystem::rename(dir_ / "ASIGNOMT.DBF", dir_ / "ASIGNOMT.DBF.~999999-0");
  test::WriteFile(dir_ / "ASIGNOMT.DBF", "old");
  test::WriteFile(dir_ / "ASIGNOMT.MDX", "old index");
  test::WriteFile(dir_ / "..secreto", "outside the tables");
  test::WriteFile(dir_ / NewTableSet::kJournal,
                  "ASIGNOMT.DBF\tASIGNOMT.DBF.~999999-0\nPROFT.DBF\tPROFT.DBF.~999999-1\n"
                  "../x.DBF\tx.DBF.~1-0\nSECRETO.DBF\t..secreto\nPROFT.DBF\t/etc/passwd\n"
                  "una línea sin sentido\n");
  {
    const WorkFolderLock lock(dir_.path());
    FinishReplacement(dir_.path());
  }
  EXPECT_EQ(Code("ASIGNOMT"), "nuevo");
  EXPECT_EQ(test::ReadFile(dir_ / "PROFT.DBF"), moved);
  const auto files = Files();
  EXPECT_EQ(files.size(), 3u) << "the two tables and the untouched file";
  EXPECT_EQ(test::ReadFile(dir_ / "..secreto"), "outside the tables");

  // Without a journal there is nothing to finish.
  const WorkFolderLock lock(dir_.path());
  FinishReplacement(dir_.path());
  EXPECT_EQ(Files(), files);
}

}  // namespace
}  // namespace tv
