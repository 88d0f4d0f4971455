#include "solution_export.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <clocale>
#include <regex>

#include "dbf_builder.h"
#include "export_timestamp.h"
#include "test_support.h"
#include "work_folder_lock.h"
#include "work_table.h"
#include "xml_document.h"

namespace tv {
namespace {

using test::Ansi;

struct SolutionRow {
  std::string dia;
  double hora;
  std::string sesiones, grupo, asig, tarea, prof, aula;
};

class SolutionExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(test::UseSpanishNumbers());
    std::filesystem::create_directory(tables_);
    Table("GRUPOST", {{"ABREV", FieldType::Character, 10}, {"IDGRUPO", FieldType::Character, 10}},
          {{"M1ESOA", "G1"}, {"m1esoa", "G2"}});
    Table("PROFT", {{"ABREV", FieldType::Character, 10}, {"IDPROF", FieldType::Character, 10}},
          {{"JGP", "P1"}, {"JGP", "P2"}});
    Table("AULAT", {{"ABREV", FieldType::Character, 10}, {"IDAULA", FieldType::Character, 20}},
          {{"Gimnasio", "A1"}});
    Table("ASIGNOMT", {{"COD", FieldType::Character, 10}, {"IDASIG", FieldType::Character, 10}},
          {{"MAT", "S1"}, {"LECT", "LECT"}, {"EF", "S2"}});
    Table("ASIGT", {{"CASIG", FieldType::Character, 10}}, {});
    test::WriteFile(sigad_,
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- SIGAD -->\n"
                    "<centro codigo_interno=\" 50001 \" nombre=\"  IES Pe\xF1"
                    "a &#945; \" curso=\"2026/2027\" "
                    "version=\"3.1\"><materias><dmaterias abrev=\"MAT\"/></materias></centro>\n");
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

  void Table(const std::string& name, const std::vector<FieldDef>& fields,
             const std::vector<std::vector<std::string>>& rows) {
    auto table = WorkTable::Create(tables_, name, fields);
    table->Open();
    for (const auto& row : rows) {
      table->Append();
      for (std::size_t i = 0; i < row.size(); ++i) table->SetText(static_cast<int>(i), row[i]);
      table->Post();
    }
  }
  // SOLUC as the timetabling product writes it: whole numbers for the day
  // and the period.
  void Solution(const std::vector<SolutionRow>& rows) {
    auto table = WorkTable::Create(tables_, "SOLUC",
                                   {{"DIA", FieldType::Integer},
                                    {"HORA", FieldType::Float},
                                    {"SESIONES", FieldType::Character, 20},
                                    {"CODGRUPO", FieldType::Character, 10},
                                    {"ASIG", FieldType::Character, 10},
                                    {"TAREA", FieldType::Character, 10},
                                    {"PROF", FieldType::Character, 10},
                                    {"AULA", FieldType::Character, 10}});
    table->Open();
    for (const auto& r : rows) {
      table->Append();
      table->SetText("DIA", r.dia);
      table->SetFloat("HORA", r.hora);
      for (const auto& [field, value] : {std::pair{"SESIONES", r.sesiones},
                                         {"CODGRUPO", r.grupo},
                                         {"ASIG", r.asig},
                                         {"TAREA", r.tarea},
                                         {"PROF", r.prof},
                                         {"AULA", r.aula}}) {
        table->SetText(field, value);
      }
      table->Post();
    }
  }
  RunReport Run() { return RunSolutionExport(sigad_, tables_, std::time(nullptr)); }
  // The saved result without its export moment.
  std::string Result() {
    const std::string saved = test::ReadFile(dir_ / "ResultadoVormoscentro.xml");
    return std::regex_replace(saved, std::regex(" fecha_exportacion=\"[^\"]*\""),
                              " fecha_exportacion=\"*\"");
  }

  test::TempDir dir_;
  std::filesystem::path tables_ = dir_ / "VTEMP";
  std::filesystem::path sigad_ = dir_ / "centro.xml";
  std::string saved_;
};

const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- SIGAD -->\n"
    "<centro codigo_interno=\"50001\" nombre=\"IES Pe\xF1"
    "a ?\" curso=\"2026/2027\" fecha_exportacion=\"*\" "
    "version=\"3.1\">";

TEST_F(SolutionExportTest, RowsBecomeSolutionRecords) {
  Solution({{"1", 2, "11", "M1ESOA", "MAT", "LECT", "JGP", "Gimnasio"},
            {"5", 6, "1", "NADA", "EF", "TAREA1", "nadie", "otra"}});
  const std::string before = test::ReadFile(sigad_);
  EXPECT_EQ(Run().Text(), "SOLUC: 2 filas leídas, 2 exportadas a 'ResultadoVormoscentro.xml'\n");
  EXPECT_EQ(
      Result(),
      kHead +
          "<solucion_horario>"
          "<dsolucion casig=\"S1\" cgrupo=\"G1\" cprofe=\"P1\" caula=\"A1\" cactiv=\"LECT\" "
          "dia=\"1\" "
          "hora=\"2\" sesiones=\"11\" idcurso=\"\"/>"
          "<dsolucion casig=\"S2\" cgrupo=\"\" cprofe=\"\" caula=\"\" cactiv=\"TAREA1\" dia=\"5\" "
          "hora=\"6\" sesiones=\"1\" idcurso=\"\"/>"
          "</solucion_horario></centro>\n");
  EXPECT_EQ(test::ReadFile(sigad_), before) << "the picked file is never changed";
}

TEST_F(SolutionExportTest, ControlCharactersStillGiveWellFormedXml) {
  // Found by fuzzing: a control character in a SOLUC text made the result
  // a file that no XML reader accepts.
  Solution({{"1", 1,
             "1\x01"
             "1",
             "M1ESOA", "MAT", "\x1F", "JGP", ""}});
  Run();
  EXPECT_NE(Result().find("cactiv=\"?\" dia=\"1\" hora=\"1\" sesiones=\"1?1\""), std::string::npos)
      << Result();
  XmlDocument result;
  EXPECT_TRUE(result.load(dir_ / "ResultadoVormoscentro.xml"));
}

TEST_F(SolutionExportTest, RowsWithoutDayPeriodOrKnownSubjectArePassedOverAndReported) {
  Solution({{"0", 1, "", "M1ESOA", "MAT", "", "", ""},
            {"1", 0, "", "M1ESOA", "MAT", "", "", ""},
            {"1", 1, "", "M1ESOA", "mat", "", "", ""},
            {"1", 1, "", "M1ESOA", "NOEXISTE", "", "", ""},
            {"", 1, "", "M1ESOA", "MAT", "", "", ""},
            // beyond any school's week
            {"-1", 1, "", "M1ESOA", "MAT", "", "", ""},
            {"8", 1, "", "M1ESOA", "MAT", "", "", ""},
            {"1", -1, "", "M1ESOA", "MAT", "", "", ""},
            {"1", 100, "", "M1ESOA", "MAT", "", "", ""},
            {"1", 9999999999, "", "M1ESOA", "MAT", "", "", ""},
            {"7", 99, "", "M1ESOA", "MAT", "", "", ""}});
  EXPECT_EQ(Run().Text(),
            "SOLUC: 11 filas leídas, 1 exportadas a 'ResultadoVormoscentro.xml'\n\n"
            "La fila 1 de SOLUC no se exporta: su DIA es 0\n"
            "La fila 2 de SOLUC no se exporta: su HORA es 0\n"
            "La fila 3 de SOLUC no se exporta: la materia 'mat' de ASIG no está en ASIGNOMT\n"
            "La fila 4 de SOLUC no se exporta: la materia 'NOEXISTE' de ASIG no está en "
            "ASIGNOMT\n"
            "La fila 5 de SOLUC no se exporta: su DIA es 0\n"
            "La fila 6 de SOLUC no se exporta: su DIA, '-1', no está entre 1 y 7\n"
            "La fila 7 de SOLUC no se exporta: su DIA, '8', no está entre 1 y 7\n"
            "La fila 8 de SOLUC no se exporta: su HORA, '-1', no está entre 0 y 99\n"
            "La fila 9 de SOLUC no se exporta: su HORA, '100', no está entre 0 y 99\n"
            "La fila 10 de SOLUC no se exporta: su HORA, '9999999999', no está entre 0 y 99\n");
  EXPECT_EQ(Result(), kHead +
                          "<solucion_horario><dsolucion casig=\"S1\" cgrupo=\"G1\" cprofe=\"\" "
                          "caula=\"\" cactiv=\"\" dia=\"7\" hora=\"99\" sesiones=\"\" "
                          "idcurso=\"\"/></solucion_horario></centro>\n");
}

TEST_F(SolutionExportTest, FieldsThatHoldNeitherTextsNorNumbersAreRefused) {
  Solution({{"1", 1, "", "", "MAT", "", "", ""}});
  // ASIG as a memo field, which holds the number of a block of another file.
  test::WriteFile(tables_ / "SOLUC.DBF", test::DbfBuilder(0x83, 0x58,
                                                          {{"DIA", 'N', 2},
                                                           {"HORA", 'N', 2},
                                                           {"SESIONES", 'C', 2},
                                                           {"CODGRUPO", 'C', 2},
                                                           {"ASIG", 'M', 10},
                                                           {"TAREA", 'C', 2},
                                                           {"PROF", 'C', 2},
                                                           {"AULA", 'C', 2}})
                                             .Row(" 1 1                  1        ")
                                             .Bytes());
  EXPECT_THROW_MSG(Run(), "El campo 'ASIG' de la tabla '" + (tables_ / "SOLUC.DBF").string() +
                              "' no es de caracteres ni numérico");
  Table("PROFT", {{"ABREV", FieldType::Logical}, {"IDPROF", FieldType::Character, 10}}, {});
  Solution({{"1", 1, "", "", "MAT", "", "", ""}});
  EXPECT_THROW_MSG(Run(), "El campo 'ABREV' de la tabla '" + (tables_ / "PROFT.DBF").string() +
                              "' no es de caracteres ni numérico");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ResultadoVormoscentro.xml"));
}

TEST_F(SolutionExportTest, FloatingPeriodsAndCaseKeepTheirText) {
  Solution({{"2", 2.5, "", "m1esoa", "MAT", "", "", ""}});
  Run();
  EXPECT_NE(
      Result().find(
          "<dsolucion casig=\"S1\" cgrupo=\"G2\" cprofe=\"\" caula=\"\" cactiv=\"\" dia=\"2\" "
          "hora=\"2,5\" sesiones=\"\" idcurso=\"\"/>"),
      std::string::npos)
      << Result();
}

TEST_F(SolutionExportTest, SolutionTableIsThereWhateverItsLetterCase) {
  EXPECT_FALSE(HasSolutionTable(tables_));
  std::filesystem::create_directory(tables_ / "SOLUC.DBF");
  EXPECT_FALSE(HasSolutionTable(tables_)) << "a folder of that name is none";
  std::filesystem::remove(tables_ / "SOLUC.DBF");
  test::WriteFile(tables_ / "soluc.dbf", "");
  EXPECT_TRUE(HasSolutionTable(tables_));
#ifndef _WIN32
  if (::geteuid() != 0) {  // the superuser searches any folder
    ::chmod(tables_.c_str(), 0);
    EXPECT_THROW_MSG(HasSolutionTable(tables_), "No se puede leer la carpeta de trabajo '" +
                                                    tables_.string() + "': Permiso denegado");
    ::chmod(tables_.c_str(), 0755);
  }
#endif
}

TEST_F(SolutionExportTest, FilesThatAreNotSigadStopBeforeAnyTableOpens) {
  Solution({{"1", 1, "", "", "MAT", "", "", ""}});
  WorkTable held(tables_, "SOLUC", Access::Exclusive);  // opening it would fail otherwise
  held.Open();
  test::WriteFile(sigad_, "<centro>");
  EXPECT_THROW_MSG(Run(), "El archivo '" + sigad_.string() + "' no es un documento XML válido");
  test::WriteFile(sigad_, "<colegio/>");
  EXPECT_THROW_MSG(Run(), "El archivo '" + sigad_.string() +
                              "' no es un archivo XML de SIGAD: le falta el elemento 'centro'");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ResultadoVormoscentro.xml"));
}

TEST_F(SolutionExportTest, AWorkFolderInUseByAnotherRunStopsBeforeAnyTableOpens) {
  Solution({{"1", 1, "", "", "MAT", "", "", ""}});
  {
    WorkFolderLock other(tables_);
    EXPECT_THROW_MSG(Run(), "La carpeta de trabajo '" + tables_.string() +
                                "' está en uso por otra conversión; espere a que termine y "
                                "vuelva a intentarlo");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ResultadoVormoscentro.xml"));
  }
  EXPECT_NO_THROW(Run()) << "the lock ends with its holder";
  EXPECT_TRUE(std::filesystem::exists(WorkFolderLock::LockFile(tables_)));
  EXPECT_NO_THROW(Run()) << "the lock file's presence means nothing";
}

TEST_F(SolutionExportTest, MissingRootAttributesAreEmpty) {
  Solution({});
  test::WriteFile(sigad_, "<centro nombre=\"X\"/>");
  Run();
  EXPECT_EQ(
      Result(),
      "<centro codigo_interno=\"\" nombre=\"X\" curso=\"\" fecha_exportacion=\"*\" version=\"\">"
      "<solucion_horario/></centro>\n");
}

TEST_F(SolutionExportTest, ErrorsLeaveNoResultAndNoTableOpen) {
  const std::string result = (dir_ / "ResultadoVormoscentro.xml").string();
  auto expectNoResult = [&] {
    EXPECT_FALSE(std::filesystem::exists(result));
    WorkTable solution(tables_, "SOLUC", Access::Exclusive);
    solution.Open();  // closed again by the failed run
  };
  // SOLUC from a program that keeps day and period as texts.
  const std::vector<FieldDef> kTextSolution = {
      {"DIA", FieldType::Character, 2},      {"HORA", FieldType::Character, 3},
      {"SESIONES", FieldType::Character, 2}, {"CODGRUPO", FieldType::Character, 2},
      {"ASIG", FieldType::Character, 4},     {"TAREA", FieldType::Character, 2},
      {"PROF", FieldType::Character, 2},     {"AULA", FieldType::Character, 2}};
  // A field missing, a bad day or a bad period end the run.
  Table("SOLUC", {{"DIA", FieldType::Character, 2}, {"HORA", FieldType::Character, 3}},
        {{"1", "1"}, {"x", "1"}});
  EXPECT_THROW_MSG(Run(), "wwTableSoluc: No se encuentra el campo 'SESIONES'");
  expectNoResult();
  Table("SOLUC", kTextSolution, {{"1", "1,5", "", "", "MAT"}, {"x", "1"}});
  const std::string soluc = " de la tabla '" + (tables_ / "SOLUC.DBF").string() + "'";
  EXPECT_THROW_MSG(Run(), "'x' no es un valor entero válido para el campo 'DIA'" + soluc);
  expectNoResult();
  Table("SOLUC", kTextSolution, {{"1", "1.5", "", "", "MAT"}});
  EXPECT_THROW_MSG(Run(),
                   "'1.5' no es un valor punto flotante válido para el campo 'HORA'" + soluc);
  expectNoResult();
  // A lookup table missing, or held by another program.
  Solution({{"1", 1, "", "", "MAT", "", "", ""}});
  std::filesystem::rename(tables_ / "ASIGT.DBF", dir_ / "ASIGT.DBF");
  EXPECT_THROW_MSG(Run(), "No existe la tabla '" + (tables_ / "ASIGT.DBF").string() + "'");
  expectNoResult();
  std::filesystem::rename(dir_ / "ASIGT.DBF", tables_ / "ASIGT.DBF");
  {
    WorkTable held(tables_, "PROFT", Access::Shared);
    held.Open();
    EXPECT_THROW_MSG(Run(), "La tabla '" + (tables_ / "PROFT.DBF").string() +
                                "' está en uso por otro programa; ciérrelo y vuelva a intentarlo");
  }
  expectNoResult();
  // A later run works like the first.
  Run();
  Run();
  EXPECT_TRUE(std::filesystem::exists(result));
}

TEST_F(SolutionExportTest, ResultIsReplacedWholeOrNotAtAll) {
  Solution({{"1", 1, "", "", "MAT", "", "", ""}});
  const auto result = dir_ / "ResultadoVormoscentro.xml";
  test::WriteFile(result, "anterior");
#ifndef _WIN32
  ::chmod(result.c_str(), 0604);
  // Temporary files of earlier saves of this result: one of a process that
  // is gone (killed while saving), one of a process that still runs.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const auto killedSave = dir_ / ("ResultadoVormoscentro.xml.~" + std::to_string(gone) + "-0");
  const auto liveSave = dir_ / ("ResultadoVormoscentro.xml.~" + std::to_string(::getppid()) + "-0");
  test::WriteFile(killedSave, "<centro");
  test::WriteFile(liveSave, "<centro");
#endif
  Run();
  EXPECT_NE(Result().find("casig=\"S1\""), std::string::npos);
#ifndef _WIN32  // modes, processes and folder permissions of POSIX
  struct stat info {};
  ASSERT_EQ(::stat(result.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0604u) << "the replaced file's mode is kept";
  EXPECT_FALSE(std::filesystem::exists(killedSave));
  EXPECT_TRUE(std::filesystem::exists(liveSave)) << "only the files of processes that are gone";
  std::filesystem::remove(liveSave);
  if (::geteuid() != 0) {
    ::chmod(dir_.path().c_str(), 0555);
    EXPECT_THROW(Run(), Error);
    ::chmod(dir_.path().c_str(), 0755);
    EXPECT_NE(Result().find("casig=\"S1\""), std::string::npos) << "the earlier result stays whole";
  }
#endif
  EXPECT_EQ(ResultFile("/datos/centro.xml"),
            std::filesystem::path("/datos/ResultadoVormoscentro.xml"));
}

#ifndef _WIN32  // Windows takes the user's own formats
TEST(ExportTimestampTest, SpanishWindowsFormatsWhateverTheCLibrarysLocale) {
  // The file goes to an administration system that reads the formats of
  // Spanish Windows; the C library's locale says nothing of them.
  const std::string saved = std::setlocale(LC_TIME, nullptr);
  const char* timezone = std::getenv("TZ");
  const std::string keep = timezone ? timezone : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const std::time_t moment = 1765184707;  // 8 December 2025, 9:05:07 UTC
  for (const char* locale : {"C", "es_ES.UTF-8", "en_US.UTF-8"}) {
    if (!std::setlocale(LC_TIME, locale)) continue;  // en_US need not be installed
    EXPECT_EQ(ExportTimestamp(moment), "08/12/2025 9:05:07") << locale;
    EXPECT_EQ(ExportTimestamp(moment + 8 * 3600), "08/12/2025 17:05:07") << locale;
  }
  std::setlocale(LC_TIME, saved.c_str());
  if (timezone) {
    ::setenv("TZ", keep.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}
#endif

TEST(ExportTimestampTest, WindowsPicturesOfDatesAndTimes) {
  // Sunday 5 January 2025, 17:04:09.
  const platform::LocalTime t{2025, 1, 5, 17, 4, 9};
  const std::pair<const char*, const char*> cases[] = {
      {"dd/MM/yyyy", "05/01/2025"}, {"d/M/yy", "5/1/25"},
      {"yyyy-MM-dd", "2025-01-05"}, {"dddd, d' de 'MMMM' de 'yyyy", "domingo, 5 de enero de 2025"},
      {"ddd d MMM", "dom 5 ene"},   {"H:mm:ss", "17:04:09"},
      {"HH:mm", "17:04"},           {"hh:mm:ss tt", "05:04:09 p. m."},
      {"h:mm t", "5:04 p"},         {"'o''clock' H", "o'clock 17"},
  };
  for (const auto& [picture, text] : cases) EXPECT_EQ(FormatPicture(picture, t), text) << picture;
  EXPECT_EQ(FormatPicture("dddd", {2025, 1, 8, 0, 0, 0}), Ansi("miércoles"));
  EXPECT_EQ(FormatPicture("h tt", {2025, 1, 8, 0, 0, 0}), "12 a. m.");
}

}  // namespace
}  // namespace tv
