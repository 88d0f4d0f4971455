// Bad files and faults as a person meets them, through the command line:
// each gives its exact outcome, and every table left behind stays a valid
// table that other dBase readers open too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <random>

#include "holding_process.h"
#include "new_table_set.h"
#include "test_support.h"
#include "work_folder_files.h"
#include "work_folder_lock.h"
#include "work_table.h"

namespace tv {
namespace {

using test::FirstLine;

const std::string kBin = std::getenv("TRANSVORMOS_BIN") ? std::getenv("TRANSVORMOS_BIN") : ".";

// A school other than the sample, that gives other rows in every table.
const char kOtherSchool[] =
    "<centro><materias><dmaterias abrev=\"OTRA\" codigo=\"S1\" codigo_actividad=\"1\"/>"
    "</materias><profesores><profesor abrev=\"ZZZ\" codigo=\"P1\"/></profesores>"
    "<aulas><daula nombre=\"Patio\" capacidad_alumnos=\"90\"/></aulas>"
    "<grupos><dgrupo nombre=\"9 ESO Z\" turno=\"T\" curso=\"9\" codigo_nivel=\"ESO\" "
    "codigo=\"G1\" codigo_tutor=\"P1\"/></grupos><asignaturas><dasignatura cgrupo=\"G1\" "
    "casig=\"S1\" cprofe=\"P1\" nhoras=\"3\"/></asignaturas></centro>";

// Starts transvormos with Spanish regional settings and these arguments,
// its standard output and error going to `output`. The child ends with _exit
// on every path that does not become the program.
pid_t Start(const std::vector<std::string>& arguments, int output) {
  const std::string program = kBin + "/transvormos";
  std::vector<char*> argv{const_cast<char*>("transvormos")};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::dup2(output, 1) < 0 || ::dup2(output, 2) < 0) ::_exit(126);
    ::setenv("LC_ALL", "es_ES.UTF-8", 1);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

class RobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::replace);
    std::filesystem::create_directory(tables_);
    std::filesystem::copy_file(test::DataDir() / ".." / ".." / "samples" / "centro.xml",
                               dir_ / "centro.xml");
  }
  std::string Run(const std::string& arguments, int* status, const std::string& prefix = "") {
    return test::Run(
        prefix + "env LC_ALL=es_ES.UTF-8 " + kBin + "/transvormos " + arguments + " 2>&1", status);
  }
  std::string Exportar(const std::filesystem::path& file, int* status,
                       const std::string& prefix = "") {
    return Run("exportar '" + file.string() + "' --workdir '" + tables_.string() + "'", status,
               prefix);
  }
  // Every table of the folder is a prefix of whole rows ended by the
  // end-of-file marker: it opens here, with the rows its header counts, and
  // python's dbfread, which reads up to the marker, shows as many or, for a
  // process killed between the two last steps of writing a batch (see
  // TableAppender), the rows of that whole batch more: each one a whole row,
  // with nothing in part and nothing after them but the marker.
  void ExpectValidTables() {
    for (const auto& entry : std::filesystem::directory_iterator(tables_)) {
      if (entry.path().extension() != ".DBF") continue;
      std::size_t rows = 0;
      ASSERT_NO_THROW(rows = Rows(entry.path().filename().string())) << entry.path();
      const std::string bytes = test::ReadFile(entry.path());
      auto number = [&](std::size_t at) {
        return std::size_t{static_cast<unsigned char>(bytes[at])} |
               std::size_t{static_cast<unsigned char>(bytes[at + 1])} << 8;
      };
      const std::size_t headerLength = number(8), rowLength = number(10);
      const std::size_t counted = number(4) | number(6) << 16;
      std::size_t deleted = 0;
      for (std::size_t row = 0; row < counted; ++row)
        deleted += bytes[headerLength + row * rowLength] == '*';
      EXPECT_EQ(rows, counted - deleted) << entry.path() << ": the rows the header counts";
      // The rows a reader that goes by the marker sees.
      std::size_t at = headerLength + counted * rowLength, marked = counted - deleted;
      while (at < bytes.size() && bytes[at] != '\x1A') {
        ASSERT_LE(at + rowLength, bytes.size()) << entry.path() << ": a row in part";
        const std::string row = bytes.substr(at, rowLength);
        EXPECT_EQ(row[0], ' ') << entry.path();
        EXPECT_EQ(row.find('\0'), std::string::npos) << entry.path() << ": a row in part";
        at += rowLength;
        ++marked;
      }
      ASSERT_LT(at, bytes.size()) << entry.path() << ": no end-of-file marker";
      EXPECT_LE((marked - rows) * rowLength, std::size_t{64 * 1024})
          << entry.path() << ": more than the last batch uncounted";
      const std::string python =
          test::Run("/usr/bin/python3 -c \"import dbfread; print(len(list(dbfread.DBF('" +
                    entry.path().string() + "'))))\" 2>&1");
      EXPECT_EQ(python, std::to_string(marked) + "\n") << entry.path();
    }
  }
  std::map<std::string, std::string> Snapshot() const { return test::WorkFolderFiles(tables_); }
  // The five tables of a conversion without their date of last change.
  std::map<std::string, std::string> Tables() const {
    auto tables = Snapshot();
    for (auto& [name, bytes] : tables) {
      if (bytes.size() > 4) bytes.replace(1, 3, "   ");
    }
    return tables;
  }
  std::size_t Rows(const std::string& name) const { return test::RowsRead(tables_, name); }
  // As an ordinary user, so that folder permissions hold also for root.
  std::string AsUser() const {
    return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  }

  test::TempDir dir_;
  std::filesystem::path tables_ = dir_ / "VTEMP";
};

TEST_F(RobustnessTest, WorkFolderMissingReadOnlyOrAFile) {
  int status = -1;
  std::filesystem::remove(tables_);
  EXPECT_EQ(Exportar(dir_ / "centro.xml", &status),
            "No se puede crear la tabla '" + (tables_ / "ASIGNOMT.DBF").string() +
                "': No existe el archivo o el directorio.\n");
  EXPECT_EQ(status, 1);

  test::WriteFile(tables_, "no soy una carpeta");
  EXPECT_EQ(Exportar(dir_ / "centro.xml", &status),
            "No se puede crear la tabla '" + (tables_ / "ASIGNOMT.DBF").string() +
                "': Una parte de la ruta no es un directorio.\n");
  EXPECT_EQ(status, 1);

  std::filesystem::remove(tables_);
  std::filesystem::create_directory(tables_);
  std::filesystem::permissions(
      tables_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                   std::filesystem::perms::group_read | std::filesystem::perms::others_read |
                   std::filesystem::perms::group_exec | std::filesystem::perms::others_exec);
  // The ordinary user runs a copy in the test folder: the build may lie where
  // only root can reach it.
  std::filesystem::copy_file(kBin + "/transvormos", dir_ / "transvormos");
  EXPECT_EQ(test::Run(AsUser() + "env LC_ALL=es_ES.UTF-8 " + (dir_ / "transvormos").string() +
                          " exportar " + (dir_ / "centro.xml").string() + " --workdir " +
                          tables_.string() + " 2>&1",
                      &status),
            "No se puede crear la tabla '" + (tables_ / "ASIGNOMT.DBF").string() +
                "': Permiso denegado.\n");
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(std::filesystem::is_empty(tables_));
}

TEST_F(RobustnessTest, AWorkFolderThatCannotBeSearchedIsSaidSo) {
  // SOLUC is there, but the folder gives no listing to an ordinary user.
  std::filesystem::copy_file(test::DataDir() / ".." / ".." / "samples" / "SOLUC.DBF",
                             tables_ / "SOLUC.DBF");
  std::filesystem::permissions(tables_, std::filesystem::perms::owner_all |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
  std::filesystem::copy_file(kBin + "/transvormos", dir_ / "transvormos");
  int status = -1;
  EXPECT_EQ(
      test::Run(AsUser() + "env LC_ALL=es_ES.UTF-8 " + (dir_ / "transvormos").string() +
                    " importar " + (dir_ / "centro.xml").string() + " --workdir " +
                    tables_.string() + " 2>&1",
                &status),
      "No se puede leer la carpeta de trabajo '" + tables_.string() + "': Permiso denegado.\n");
  EXPECT_EQ(status, 1);
  std::filesystem::permissions(tables_, std::filesystem::perms::all);
}

TEST_F(RobustnessTest, TableHeldByAnotherProgram) {
  int status = -1;
  ASSERT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status)), "Proceso finalizado");
  const std::string before = test::ReadFile(tables_ / "PROFT.DBF");
  // A real second process holds the teacher table.
  test::HoldingProcess holder([&] {
    auto held = std::make_shared<WorkTable>(tables_, "PROFT", Access::Exclusive);
    held->Open();
    return held;
  });
  ASSERT_TRUE(holder.Holding()) << "the holder has the table";
  EXPECT_EQ(Exportar(dir_ / "centro.xml", &status),
            "La tabla '" + (tables_ / "PROFT.DBF").string() +
                "' está en uso por otro programa; ciérrelo y vuelva a intentarlo.\n");
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(holder.LetGo());
  EXPECT_EQ(test::ReadFile(tables_ / "PROFT.DBF"), before) << "the held table is untouched";
  ExpectValidTables();
}

TEST_F(RobustnessTest, TwoRunsOnOneWorkFolderNeverMix) {
  // Two schools, whose tables differ in every table; each run alone first.
  test::WriteFile(dir_ / "otro.xml", kOtherSchool);
  int status = -1;
  ASSERT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status)), "Proceso finalizado");
  const auto sample = Tables();
  ASSERT_EQ(FirstLine(Exportar(dir_ / "otro.xml", &status)), "Proceso finalizado");
  const auto other = Tables();
  ASSERT_EQ(sample.size(), 5u);
  for (const auto& [name, bytes] : sample) ASSERT_NE(other.at(name), bytes) << name;

  const std::string inUse = "La carpeta de trabajo '" + tables_.string() +
                            "' está en uso por otra conversión; espere a que termine y vuelva a "
                            "intentarlo.\n";
  const std::filesystem::path files[] = {dir_ / "centro.xml", dir_ / "otro.xml"};
  const std::map<std::string, std::string>* sets[] = {&sample, &other};
  int contested = 0;
  for (int pair = 0; pair < 100; ++pair) {
    pid_t runs[2];
    std::filesystem::path outputs[2];
    for (int i = 0; i < 2; ++i) {
      outputs[i] = dir_ / ("run" + std::to_string(i) + ".txt");
      const int output = ::open(outputs[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_GE(output, 0);
      runs[i] = Start({"exportar", files[i].string(), "--workdir", tables_.string()}, output);
      ::close(output);
    }
    bool won[2];
    for (int i = 0; i < 2; ++i) {
      const int result = Wait(runs[i]);
      ASSERT_TRUE(WIFEXITED(result)) << "pair " << pair << ": never a signal";
      const std::string said = test::ReadFile(outputs[i]);
      won[i] = WEXITSTATUS(result) == 0;
      if (won[i]) {
        EXPECT_EQ(FirstLine(said), "Proceso finalizado") << "pair " << pair;
      } else {
        EXPECT_EQ(WEXITSTATUS(result), 1) << "pair " << pair;
        EXPECT_EQ(said, inUse) << "pair " << pair;
      }
    }
    ASSERT_TRUE(won[0] || won[1]) << "pair " << pair;
    const auto tables = Tables();
    if (won[0] && won[1]) {
      // One after the other: the tables of one of them, whole.
      EXPECT_TRUE(tables == sample || tables == other) << "pair " << pair << ": a mixed set";
    } else {
      // The loser changed nothing: the winner's tables, and no other file.
      ++contested;
      EXPECT_TRUE(tables == *sets[won[0] ? 0 : 1]) << "pair " << pair;
    }
  }
  std::cout << contested << " of 100 pairs ran at the same time\n";
  ExpectValidTables();
}

TEST_F(RobustnessTest, DiskFillingUpWhileTablesAreWrittenChangesNoTable) {
  int status = -1;
  test::WriteFile(dir_ / "otro.xml", kOtherSchool);
  ASSERT_EQ(FirstLine(Exportar(dir_ / "otro.xml", &status)), "Proceso finalizado");
  test::WriteFile(tables_ / "ASIGT.MDX", "an old index");
  const auto before = Snapshot();
  // A 12 KB limit on file size (bash counts in KB): the first four tables fit,
  // the assignments do not.
  EXPECT_EQ(Exportar(dir_ / "centro.xml", &status, "bash -c 'ulimit -f 12; exec \"$0\" \"$@\"' "),
            "No se puede escribir en la tabla '" + (tables_ / "ASIGT.DBF").string() +
                "': El archivo es demasiado grande.\n");
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(Snapshot() == before) << "every table and index as it was, no file left behind";
  ExpectValidTables();
}

// A run killed or interrupted at any moment leaves the tables it found or the
// tables it made, each set whole. Only while its new tables are being moved
// into place can it leave some of each; the journal it wrote first then tells
// the next run how to finish the moves, which leaves the new set.
TEST_F(RobustnessTest, StoppedAtAnyMomentARunLeavesTheOldTablesOrTheNew) {
  const std::string generator = kBin + "/../bench/sigad_generator";
  ASSERT_EQ(std::system((generator + " " + (dir_ / "grande.xml").string() +
                         " 500 500 100 200 20000 2>/dev/null")
                            .c_str()),
            0);
  int status = -1;
  ASSERT_EQ(FirstLine(Exportar(dir_ / "grande.xml", &status)), "Proceso finalizado");
  const auto fresh = Tables();
  ASSERT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status)), "Proceso finalizado");
  const auto old = Tables();
  ExpectValidTables();
  const auto oldFiles = Snapshot();

  // What a run does in the folder, as the system tells it, read as it comes:
  // a run stopped after the given number of those notices, with the number
  // it gave and its status.
  auto stopAfter = [&](int after, int signal) {
    const int changes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ::inotify_add_watch(changes, tables_.c_str(),
                        IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE | IN_CLOSE_WRITE);
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) std::abort();
    const pid_t run = Start(
        {"exportar", (dir_ / "grande.xml").string(), "--workdir", tables_.string()}, output[1]);
    ::close(output[1]);
    alignas(inotify_event) char events[64 * 1024];
    int seen = 0;
    for (bool ended = false; !ended && seen < after;) {
      pollfd waits[2] = {{changes, POLLIN, 0}, {output[0], POLLIN, 0}};
      if (::poll(waits, 2, -1) <= 0) std::abort();
      ended = waits[1].revents != 0;
      for (ssize_t n; (n = ::read(changes, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n; ++seen) {
          at += static_cast<ssize_t>(sizeof(inotify_event) +
                                     reinterpret_cast<const inotify_event*>(events + at)->len);
        }
      }
    }
    ::kill(run, signal);
    const int result = Wait(run);
    ::close(output[0]);
    ::close(changes);
    return std::pair{seen, result};
  };
  const int whole = stopAfter(std::numeric_limits<int>::max(), SIGKILL).first;
  ASSERT_GT(whole, 10);

  std::mt19937 random(20261213);
  const int signals[] = {SIGKILL, SIGTERM, SIGINT};
  int stopped = 0, amidMoves = 0, leftNew = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The old set back, and nothing else.
    for (const auto& entry : std::filesystem::directory_iterator(tables_))
      std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : oldFiles) test::WriteFile(tables_ / name, bytes);
    // Half of the stops fall anywhere, half among the last notices, where the
    // tables are closed, the journal written and the tables moved.
    const int after = std::uniform_int_distribution<int>(attempt % 2 ? 1 : std::max(1, whole - 15),
                                                         whole)(random);
    stopped += WIFSIGNALED(stopAfter(after, signals[attempt % 3]).second);

    std::map<std::string, std::string> left;
    for (const auto& [name, bytes] : Tables()) {
      if (name.find(".~") == std::string::npos) left[name] = bytes;  // temporaries aside
    }
    if (std::filesystem::exists(tables_ / "TransVormosSigad.jnl")) {
      ++amidMoves;
      left.erase("TransVormosSigad.jnl");
      const WorkFolderLock lock(tables_);
      FinishReplacement(tables_);
      EXPECT_TRUE(Tables() == fresh) << "attempt " << attempt << ": the moves finished";
    } else {
      EXPECT_TRUE(left == old || left == fresh) << "attempt " << attempt << ": a mixed set";
      leftNew += left == fresh;
    }
  }
  std::cout << stopped << " of 100 runs stopped: " << 100 - leftNew - amidMoves
            << " left the old tables, " << leftNew << " the new ones, " << amidMoves
            << " were among the final moves\n";
  EXPECT_GT(stopped, 50);
  // The next run removes what stopped runs left, and works.
  ASSERT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status)), "Proceso finalizado");
  EXPECT_TRUE(Tables() == old) << "the tables alone, nothing left behind";
}

TEST_F(RobustnessTest, DamagedSolutionTableWritesNothing) {
  int status = -1;
  ASSERT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status)), "Proceso finalizado");
  const std::string sample =
      test::ReadFile(test::DataDir() / ".." / ".." / "samples" / "SOLUC.DBF");
  std::string lying = sample;
  lying[4] = '\x7F';  // a row count far beyond the file
  const std::pair<std::string, std::string> cases[] = {
      {"", "el archivo es demasiado corto para ser una tabla dBase"},
      {sample.substr(0, sample.size() / 2),
       "el archivo termina antes de las 336 filas que anuncia su cabecera"},
      {lying, "el archivo termina antes de las 383 filas que anuncia su cabecera"},
  };
  for (const auto& [bytes, reason] : cases) {
    test::WriteFile(tables_ / "SOLUC.DBF", bytes);
    EXPECT_EQ(Run("importar " + (dir_ / "centro.xml").string() + " --workdir " + tables_.string(),
                  &status),
              "La tabla '" + (tables_ / "SOLUC.DBF").string() + "' está dañada: " + reason + ".\n");
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ResultadoVormoscentro.xml"));
  }
}

TEST_F(RobustnessTest, HostileOrBrokenXmlChangesNoTable) {
  test::WriteFile(dir_ / "secreto.txt", "SECRETO");
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">";
  for (char c = 'b'; c <= 'j'; ++c) {
    laughs += std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">";
    std::string refs;
    for (int i = 0; i < 10; ++i) refs += std::string("&") + static_cast<char>(c - 1) + ";";
    laughs.replace(laughs.rfind(std::string(10, '&')), 10, refs);
  }
  laughs +=
      "]><centro><materias><dmaterias abrev=\"&j;\" codigo_actividad=\"1\"/></materias></centro>";
  std::string deep = "<centro>";
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  const std::string cases[] = {
      laughs,
      "<!DOCTYPE c [<!ENTITY x SYSTEM \"file://" + (dir_ / "secreto.txt").string() +
          "\">]><centro><materias><dmaterias abrev=\"&x;\" "
          "codigo_actividad=\"1\"/></materias></centro>",
      deep,
      "<centro><materias><dmaterias abrev=\"" + std::string(50 << 20, 'x') +
          "\"/></materias></centro>",
      "<centro><materias><dmaterias abrev=\"\xC3(\"/></materias></centro>",
      std::string("<centro><materias>\0</materias></centro>", 39),
  };
  // None of them is a document: the run stops before any table is touched,
  // and nothing of the file referred to reaches a table.
  int status = -1;
  ASSERT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status)), "Proceso finalizado");
  const auto before = Snapshot();
  for (const auto& content : cases) {
    test::WriteFile(dir_ / "malo.xml", content);
    EXPECT_EQ(Exportar(dir_ / "malo.xml", &status),
              "El archivo '" + (dir_ / "malo.xml").string() + "' no es un documento XML válido.\n")
        << content.substr(0, 60);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Snapshot() == before) << content.substr(0, 60);
    EXPECT_EQ(test::ReadFile(tables_ / "ASIGNOMT.DBF").find("SECRETO"), std::string::npos);
  }
  // A remote DTD is never fetched: the file is well-formed, and the entity
  // it would declare is none.
  test::WriteFile(dir_ / "dtd.xml",
                  "<!DOCTYPE c SYSTEM \"http://127.0.0.1:9/c.dtd\"><centro><materias><dmaterias "
                  "abrev=\"&y;\" codigo_actividad=\"1\"/></materias></centro>");
  EXPECT_EQ(FirstLine(Exportar(dir_ / "dtd.xml", &status)), "Proceso finalizado");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Rows("ASIGNOMT"), 2u);
  ExpectValidTables();
}

TEST_F(RobustnessTest, FilesThatAreNotSigadChangeNoTable) {
  // As the user may pick them: half copied, in an encoding nobody knows,
  // empty, invalid UTF-8, random bytes, XML of something else. The run says
  // so, exits 1 and leaves every table and index byte for byte as it was.
  int status = -1;
  ASSERT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status)), "Proceso finalizado");
  test::WriteFile(tables_ / "ASIGT.MDX", "an old index");
  const auto before = Snapshot();
  const std::string sample = test::ReadFile(dir_ / "centro.xml");
  std::string random;
  for (std::uint32_t x = 7, i = 0; i < 65536; ++i)
    random += static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  const std::string notXml = "' no es un documento XML válido.\n";
  const std::string notSigad = "' no es un archivo XML de SIGAD: le falta el elemento 'centro'\n";
  const std::pair<std::string, std::string> cases[] = {
      {sample.substr(0, sample.size() / 2), notXml},
      {"<?xml version=\"1.0\" encoding=\"X-DESCONOCIDA\"?><centro/>", notXml},
      {"", notXml},
      {"<centro nombre=\"\xFF\xFE\"/>", notXml},
      {random, notXml},
      {"<?xml version=\"1.0\"?><horario><centro/></horario>", notSigad},
  };
  for (const auto& [content, message] : cases) {
    test::WriteFile(dir_ / "malo.xml", content);
    EXPECT_EQ(Exportar(dir_ / "malo.xml", &status),
              "El archivo '" + (dir_ / "malo.xml").string() + message)
        << content.substr(0, 60);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Snapshot() == before) << content.substr(0, 60);
  }
  // A SIGAD file without sections is still one.
  test::WriteFile(dir_ / "vacio.xml", "<centro/>");
  EXPECT_EQ(FirstLine(Exportar(dir_ / "vacio.xml", &status)), "Proceso finalizado");
  EXPECT_EQ(Rows("ASIGNOMT"), 1u) << "the fixed row alone";
  EXPECT_EQ(Rows("ASIGT"), 0u);
}

TEST_F(RobustnessTest, SpecialFilesInEveryRoleAreRefusedWithoutWaiting) {
  // A FIFO where a table, an index, the result, the lock file or the SIGAD
  // file should be: opening one without a writer would wait for ever. Each
  // run ends at once (the time limit only turns a hang into a failure).
  int status = -1;
  const std::string limit = "timeout -s KILL 120 ";
  auto fifo = [](const std::filesystem::path& file) {
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
  };
  ASSERT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status)), "Proceso finalizado");
  std::filesystem::copy_file(test::DataDir() / ".." / ".." / "samples" / "SOLUC.DBF",
                             tables_ / "SOLUC.DBF");
  auto importar = [&] {
    return Run(
        "importar '" + (dir_ / "centro.xml").string() + "' --workdir '" + tables_.string() + "'",
        &status, limit);
  };
  auto notRegular = [](const std::filesystem::path& file) {
    return "No se puede abrir la tabla '" + file.string() + "': No es un archivo normal.\n";
  };

  // The tables a conversion rebuilds, and their indexes: the names are
  // deleted and the tables made anew, never opened.
  fifo(tables_ / "ASIGNOMT.DBF");
  fifo(tables_ / "PROFT.MDX");
  fifo(dir_ / "fifo");
  std::filesystem::remove(tables_ / "AULAT.DBF");
  std::filesystem::create_symlink(dir_ / "fifo", tables_ / "AULAT.DBF");
  EXPECT_EQ(FirstLine(Exportar(dir_ / "centro.xml", &status, limit)), "Proceso finalizado");
  for (const char* table : {"ASIGNOMT.DBF", "AULAT.DBF"})
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(tables_ / table)));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tables_ / "PROFT.MDX")));

  // The tables the export reads: refused by name.
  for (const char* table : {"SOLUC.DBF", "GRUPOST.DBF"}) {
    const std::string kept = test::ReadFile(tables_ / table);
    fifo(tables_ / table);
    EXPECT_EQ(importar(), notRegular(tables_ / table)) << table;
    EXPECT_EQ(status, 1);
    std::filesystem::remove(tables_ / table);
    test::WriteFile(tables_ / table, kept);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ResultadoVormoscentro.xml"));

  // The result: replaced by the file written, never opened.
  fifo(dir_ / "ResultadoVormoscentro.xml");
  EXPECT_EQ(FirstLine(importar()), "Proceso finalizado");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "ResultadoVormoscentro.xml"));

  // A device behind the name of a table that is read: never read from.
  const std::string solution = test::ReadFile(tables_ / "SOLUC.DBF");
  std::filesystem::remove(tables_ / "SOLUC.DBF");
  std::filesystem::create_symlink("/dev/zero", tables_ / "SOLUC.DBF");
  EXPECT_EQ(importar(), notRegular(tables_ / "SOLUC.DBF"));
  EXPECT_EQ(status, 1);
  std::filesystem::remove(tables_ / "SOLUC.DBF");
  test::WriteFile(tables_ / "SOLUC.DBF", solution);

  // A table shown by dump.
  fifo(dir_ / "T.DBF");
  for (const auto& table : {dir_ / "T.DBF", std::filesystem::path("/dev/null")}) {
    EXPECT_EQ(Run("dump '" + table.string() + "'", &status, limit), notRegular(table));
    EXPECT_EQ(status, 1);
  }

  // The lock file.
  const auto before = Snapshot();
  fifo(WorkFolderLock::LockFile(tables_));
  EXPECT_EQ(Exportar(dir_ / "centro.xml", &status, limit),
            "No se puede bloquear la carpeta de trabajo '" + tables_.string() +
                "': No es un archivo normal.\n");
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(Snapshot() == before);
  std::filesystem::remove(WorkFolderLock::LockFile(tables_));

  // The SIGAD file is no file to read.
  fifo(dir_ / "fifo.xml");
  EXPECT_EQ(Exportar(dir_ / "fifo.xml", &status, limit), "No existe archivo\n");
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(Snapshot() == before);
  ExpectValidTables();
}

TEST_F(RobustnessTest, Utf16WithoutByteOrderMarkIsRead) {
  std::string utf16;
  for (const char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><centro><materias>"
                                  "<dmaterias abrev=\"F\xCDS\" codigo_actividad=\"1\" "
                                  "codigo=\"S1\"/></materias></centro>")) {
    utf16 += {c, '\0'};
  }
  test::WriteFile(dir_ / "utf16.xml", utf16);
  int status = -1;
  EXPECT_EQ(FirstLine(Exportar(dir_ / "utf16.xml", &status)), "Proceso finalizado");
  WorkTable table(tables_, "ASIGNOMT", Access::Shared);
  table.Open();
  EXPECT_EQ(table.Text("COD"), "F\xCDS");
}

TEST_F(RobustnessTest, NamesWithSpacesAccentsNoExtensionAndLongPaths) {
  std::filesystem::path deep = dir_ / "Mis Datos" / "Año 2026 — Jefatura";
  while (deep.string().size() < 300) deep /= "carpeta con un nombre largo";
  std::filesystem::create_directories(deep);
  for (const auto& file : {deep / "centro ñ.xml", deep / "centro"}) {
    std::filesystem::copy_file(dir_ / "centro.xml", file);
    int status = -1;
    EXPECT_EQ(FirstLine(Exportar(file, &status)), "Proceso finalizado") << file;
    std::filesystem::copy_file(test::DataDir() / ".." / ".." / "samples" / "SOLUC.DBF",
                               tables_ / "SOLUC.DBF",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(FirstLine(Run("importar '" + file.string() + "' --workdir '" + tables_.string() + "'",
                            &status)),
              "Proceso finalizado");
    EXPECT_TRUE(std::filesystem::exists(file.parent_path() /
                                        ("ResultadoVormos" + file.filename().string())));
  }
  EXPECT_EQ(Rows("ASIGT"), 118u);
}

}  // namespace
}  // namespace tv
