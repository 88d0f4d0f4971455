#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "conversion.h"
#include "conversion_fixture.h"
#include "test_support.h"
#include "work_folder_files.h"
#include "work_folder_lock.h"

namespace tv {
namespace {

using test::Element;

const std::string kSchool =
    "<centro><materias><dmaterias abrev=\"MAT\" codigo=\"S1\" "
    "codigo_actividad=\"1\"/></materias>"
    "<profesores><profesor abrev=\"JGP\" codigo=\"P1\"/></profesores>"
    "<aulas><daula nombre=\"Gimnasio\" capacidad_alumnos=\"60\"/></aulas>"
    "<grupos><dgrupo nombre=\"1 ESO A\" turno=\"M\" curso=\"1\" "
    "codigo_nivel=\"ESO\" codigo=\"G1\" codigo_tutor=\"P1\"/></grupos>"
    "<asignaturas><dasignatura cgrupo=\"G1\" casig=\"S1\" cprofe=\"P1\" "
    "nhoras=\"3\"/></asignaturas>"
    "</centro>";

class ConversionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile(dir_ / "centro.xml", kSchool);
    std::filesystem::create_directory(tables_);
  }
  RunReport Run(const std::string& file) { return RunConversion(dir_ / file, tables_); }
  std::map<std::string, std::string> Snapshot() const { return test::WorkFolderFiles(tables_); }
  std::size_t Rows(const std::string& name) const { return test::RowsRead(tables_, name); }

  test::TempDir dir_;
  std::filesystem::path tables_ = dir_ / "VTEMP";
};

TEST_F(ConversionRunTest, CompletedRunRebuildsTheFiveTablesAndReportsTheirRows) {
  const RunReport report = Run("centro.xml");
  EXPECT_EQ(report.Text(),
            "ASIGNOMT: 2 filas\nPROFT: 1 fila\nAULAT: 1 fila\nGRUPOST: 1 fila\nASIGT: 1 fila\n");
  EXPECT_FALSE(report.HasFindings()) << "a clean school";
  const std::pair<const char*, std::size_t> expected[] = {
      {"ASIGNOMT", 2}, {"PROFT", 1}, {"AULAT", 1}, {"GRUPOST", 1}, {"ASIGT", 1}};
  for (const auto& [table, rows] : expected) EXPECT_EQ(Rows(table), rows) << table;
  const auto first = Snapshot();
  EXPECT_EQ(first.size(), 5u) << "the tables alone: no journal, no temporary";
  Run("centro.xml");
  EXPECT_EQ(Snapshot(), first) << "the same file gives the same tables";
}

TEST_F(ConversionRunTest, FilesThatAreNotSigadStopTheRunBeforeAnyTableIsTouched) {
  Run("centro.xml");
  test::WriteFile(tables_ / "ASIGNOMT.MDX", "an old index");
  const auto before = Snapshot();
  const std::string random = [] {
    std::string bytes;
    std::uint32_t x = 12345;
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((x = x * 1103515245 + 12345) >> 24);
    return bytes;
  }();
  const std::pair<std::string, bool> cases[] = {
      // content, well-formed
      {"<centro><materias>", false},  // half-written, still being copied
      {"", false},
      {"<?xml version=\"1.0\" encoding=\"KLINGON-7\"?><centro/>", false},
      {"<centro><materias><dmaterias abrev=\"\xC3(\"/></materias></centro>", false},
      {random, false},
      {"<colegio><materias/></colegio>", true},
  };
  for (const auto& [content, wellFormed] : cases) {
    test::WriteFile(dir_ / "malo.xml", content);
    const std::string file = (dir_ / "malo.xml").string();
    EXPECT_THROW_MSG(Run("malo.xml"),
                     wellFormed ? "El archivo '" + file +
                                      "' no es un archivo XML de SIGAD: le falta el "
                                      "elemento 'centro'"
                                : "El archivo '" + file + "' no es un documento XML válido");
    EXPECT_EQ(Snapshot(), before) << "every table and index byte for byte";
  }

  // A SIGAD file without sections is one: the tables hold the fixed row only.
  test::WriteFile(dir_ / "vacio.xml", "<centro nombre=\"IES\"/>");
  Run("vacio.xml");
  EXPECT_EQ(Rows("ASIGNOMT"), 1u) << "the fixed row alone";
  for (const char* table : {"PROFT", "AULAT", "GRUPOST", "ASIGT"})
    EXPECT_EQ(Rows(table), 0u) << table;
  EXPECT_FALSE(std::filesystem::exists(tables_ / "ASIGNOMT.MDX")) << "the old index goes";
}

TEST_F(ConversionRunTest, AWorkFolderInUseByAnotherRunStopsTheRunBeforeAnyTableIsTouched) {
  Run("centro.xml");
  const auto before = Snapshot();
  {
    WorkFolderLock other(tables_);
    EXPECT_THROW_MSG(Run("centro.xml"),
                     "La carpeta de trabajo '" + tables_.string() +
                         "' está en uso por otra conversión; espere a que termine y vuelva a "
                         "intentarlo");
    EXPECT_EQ(Snapshot(), before);
  }
  EXPECT_NO_THROW(Run("centro.xml")) << "the lock ends with its holder";
}

// Whatever stops a run once the file has loaded, every table and index stays
// as it was, byte for byte, and no file of the run is left behind.
TEST_F(ConversionRunTest, AFailedRunChangesNoTable) {
  Run("centro.xml");
  test::WriteFile(tables_ / "ASIGT.MDX", "an old index");
  const auto before = Snapshot();
  const std::string grupost = (tables_ / "GRUPOST.DBF").string();
  struct Case {
    std::string sections, message;
    bool holdGroups;
  };
  const Case cases[] = {
      {"<profesores><profesor abrev=\"A\"/><profesor abrev=\"B\"/></profesores>"
       "<aulas><daula nombre=\"Aula 1\" capacidad_alumnos=\"30\"/>"
       "<daula nombre=\"Aula 2\" capacidad_alumnos=\"25 alumnos\"/></aulas>",
       "'25 alumnos' no es un valor entero válido para el campo 'MAXALUM'", false},
      {"<materias><dmaterias abrev=\"M\" codigo=\"S1\"/></materias><asignaturas>"
       "<dasignatura casig=\"S1\" nhoras=\"2\"/><dasignatura casig=\"S1\" nhoras=\"\"/>"
       "</asignaturas>",
       "'' no es un valor punto flotante válido", false},
      {"<profesores><profesor abrev=\"A\"/><profesor abrev=\"B\"/></profesores>",
       "La tabla '" + grupost + "' está en uso por otro programa; ciérrelo y vuelva a intentarlo",
       true},
  };
  for (const Case& c : cases) {
    test::WriteFile(dir_ / "otro.xml", "<centro>" + c.sections + "</centro>");
    std::optional<WorkTable> held;
    if (c.holdGroups) {
      held.emplace(tables_, "GRUPOST", Access::Exclusive);
      held->Open();
    }
    EXPECT_THROW_MSG(Run("otro.xml"), c.message);
    held.reset();
    EXPECT_EQ(Snapshot(), before) << c.message;
  }
}

TEST_F(ConversionRunTest, ReportTellsWhatTheRunLeftOutOrChanged) {
  const std::string longName(90, 'n');
  test::WriteFile(
      dir_ / "hallazgos.xml",
      "<centro><materias>" +
          Element("dmaterias", {{"abrev", "MAT"}, {"nombre", "Matemáticas"}, {"codigo", "S1"}}) +
          Element("dmaterias", {{"abrev", "MAT"}, {"nombre", longName}, {"codigo", "S2"}}) +
          Element("dmaterias", {{"nombre", ""}, {"codigo_actividad", "X"}, {"codigo", "S3"}}) +
          "</materias><profesores>" +
          Element("profesor", {{"abrev", "JGP"}, {"nombre", "Ana"}, {"codigo", "P1"}}) +
          Element("profesor", {{"abrev", "jgp"}, {"nombre", "Eva"}, {"codigo", "P2"}}) +
          "</profesores><aulas>" + Element("daula", {{"nombre", "Gimnasio"}, {"codigo", "A1"}}) +
          Element("daula", {{"nombre", "Gimnasio"}, {"codigo", "A2"}}) + "</aulas><grupos>" +
          Element("dgrupo", {{"nombre", "1 ESO A"},
                             {"turno", "M"},
                             {"curso", "1"},
                             {"codigo_nivel", "ESO"},
                             {"codigo", "G1"},
                             {"codigo_tutor", "P9"}}) +
          Element("dgrupo", {{"nombre", "1 ESO A"},
                             {"turno", "M"},
                             {"curso", "1"},
                             {"codigo_nivel", "ESO"},
                             {"codigo", "G2"},
                             {"codigo_tutor", "P1"}}) +
          "</grupos><asignaturas>" +
          Element("dasignatura",
                  {{"casig", "S9"}, {"cgrupo", "G1"}, {"cprofe", "P1"}, {"nhoras", "2"}}) +
          Element("dasignatura",
                  {{"casig", "S3"}, {"cgrupo", "G1"}, {"cprofe", "P1"}, {"nhoras", "2"}}) +
          Element("dasignatura",
                  {{"casig", "S1"}, {"cgrupo", "G9"}, {"cprofe", "P9"}, {"nhoras", "2"}}) +
          Element("dasignatura",
                  {{"casig", "S1"}, {"cgrupo", "G1"}, {"cprofe", "P1"}, {"nhoras", "2"}}) +
          Element("dasignatura",
                  {{"casig", "S1"}, {"cgrupo", "G1234567890"}, {"cprofe", ""}, {"nhoras", "2"}}) +
          "</asignaturas></centro>");
  const RunReport report = Run("hallazgos.xml");
  EXPECT_EQ(
      report.Text(),
      "ASIGNOMT: 4 filas\nPROFT: 2 filas\nAULAT: 2 filas\nGRUPOST: 2 filas\nASIGT: 3 filas\n\n"
      "La materia 'S2' (" +
          longName +
          ") recibe el código 'MAT1' porque 'MAT' ya estaba dado\n"
          "La materia 'S2' (" +
          longName +
          "): el campo NOMBRE de ASIGNOMT guarda sólo sus 80 "
          "primeros caracteres, '" +
          longName.substr(0, 80) +
          "'\n"
          "El profesor 'P2' (Eva,  ) recibe el código 'jgp1' porque 'jgp' ya estaba dado\n"
          "El aula 'A2' (Gimnasio) recibe el código 'Gimnasio1' porque 'Gimnasio' ya estaba dado\n"
          "El grupo 'G1' (1 ESO A) queda sin tutor: el profesor 'P9' no está en el archivo\n"
          "El grupo 'G2' (1 ESO A) recibe el código 'M1ESOA1' porque 'M1ESOA' ya estaba dado\n"
          "La asignación de la materia 'S9' al grupo 'G1' con el profesor 'P1' no pasa a ASIGT: la "
          "materia no está en el archivo\n"
          "La asignación de la materia 'S3' al grupo 'G1' con el profesor 'P1' no pasa a ASIGT: la "
          "materia tiene el código vacío\n"
          "La asignación de la materia 'S1' al grupo 'G9' con el profesor 'P9' queda sin grupo "
          "(CGRUP vacío): el grupo no está en el archivo\n"
          "La asignación de la materia 'S1' al grupo 'G9' con el profesor 'P9' queda sin profesor "
          "(CPROF vacío): el profesor no está en el archivo\n"
          "La asignación de la materia 'S1' al grupo 'G1234567890' con el profesor '' queda sin "
          "grupo (CGRUP vacío): el grupo no está en el archivo\n"
          "La asignación de la materia 'S1' al grupo 'G1234567890' con el profesor '': el campo "
          "IDGRUP de ASIGT guarda sólo sus 10 primeros caracteres, 'G123456789'\n");
}

TEST_F(ConversionRunTest, CheckReportsEveryStoppingValueAndTouchesNothing) {
  test::WriteFile(
      dir_ / "malo.xml",
      "<centro><materias><dmaterias abrev=\"M\" codigo=\"S1\"/></materias><aulas>"
      "<daula nombre=\"Aula 1\" codigo=\"A1\" capacidad_alumnos=\"25 alumnos\"/>"
      "<daula nombre=\"Aula 2\" codigo=\"A2\" capacidad_alumnos=\"30\"/></aulas><asignaturas>"
      "<dasignatura casig=\"S1\" cgrupo=\"G1\" cprofe=\"P1\" nhoras=\"\"/>"
      "<dasignatura casig=\"S9\" cgrupo=\"G1\" cprofe=\"P1\" nhoras=\"dos\"/>"
      "<dasignatura casig=\"S1\" nhoras=\"2\"/></asignaturas></centro>");
  const auto before = test::WorkFolderFiles(dir_.path());
  const CheckResult check = CheckConversion(dir_ / "malo.xml");
  EXPECT_EQ(check.stoppingValues, 3u);
  EXPECT_EQ(check.report.Text(),
            "ASIGNOMT: 2 filas\nPROFT: 0 filas\nAULAT: 1 fila\nGRUPOST: 0 filas\nASIGT: 1 fila\n\n"
            "El aula 'A1' (Aula 1), campo MAXALUM: '25 alumnos' no es un valor entero válido "
            "para el campo 'MAXALUM'\n"
            "La asignación de la materia 'S1' al grupo 'G1' con el profesor 'P1', campo HORAS: "
            "'' no es un valor punto flotante válido\n"
            "La asignación de la materia 'S1' al grupo 'G1' con el profesor 'P1' queda sin "
            "grupo (CGRUP vacío): el grupo no está en el archivo\n"
            "La asignación de la materia 'S1' al grupo 'G1' con el profesor 'P1' queda sin "
            "profesor (CPROF vacío): el profesor no está en el archivo\n"
            "La asignación de la materia 'S9' al grupo 'G1' con el profesor 'P1', campo HORAS: "
            "'dos' no es un valor punto flotante válido\n"
            "La asignación de la materia 'S9' al grupo 'G1' con el profesor 'P1' no pasa a "
            "ASIGT: la materia no está en el archivo\n");
  EXPECT_EQ(test::WorkFolderFiles(dir_.path()), before) << "no table, no lock file";
  EXPECT_TRUE(std::filesystem::is_empty(tables_));
  EXPECT_EQ(CheckConversion(dir_ / "centro.xml").stoppingValues, 0u);
}

}  // namespace
}  // namespace tv
