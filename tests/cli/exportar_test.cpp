#include <gtest/gtest.h>

#include "test_support.h"
#include "work_table.h"

namespace tv {
namespace {

using test::FirstLine;

using test::Transvormos;

class ExportarCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(tables_); }
  test::TempDir dir_;
  std::filesystem::path tables_ = dir_ / "VTEMP";
};

TEST_F(ExportarCommandTest, MissingFileAndErrorsHaveTheirOwnExitCodes) {
  int status = -1;
  EXPECT_EQ(Transvormos("exportar " + (dir_ / "nada.xml").string() + " --workdir " +
                            tables_.string() + " 2>/dev/null",
                        &status),
            "No existe archivo\n");
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(std::filesystem::is_empty(tables_));
  // An empty path names no file, in either direction.
  EXPECT_EQ(Transvormos("exportar '' --workdir " + tables_.string() + " 2>&1", &status),
            "No existe archivo\n");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(Transvormos("importar '' --workdir " + tables_.string() + " 2>&1", &status),
            "No existe archivo XML o Solución.\n");
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(std::filesystem::is_empty(tables_));

  test::WriteFile(
      dir_ / "horas.xml",
      "<centro><asignaturas><dasignatura casig=\"1\" nhoras=\"cuatro\"/></asignaturas></centro>");
  EXPECT_EQ(Transvormos("exportar " + (dir_ / "horas.xml").string() + " --workdir " +
                            tables_.string() + " 2>&1",
                        &status),
            "'cuatro' no es un valor punto flotante válido.\n");
  EXPECT_EQ(status, 1);

  const auto missing = dir_ / "NOEXISTE";
  EXPECT_EQ(Transvormos("exportar " + (dir_ / "horas.xml").string() + " --workdir " +
                            missing.string() + " 2>&1",
                        &status),
            "No se puede crear la tabla '" + (missing / "ASIGNOMT.DBF").string() +
                "': No existe el archivo o el directorio.\n");
  EXPECT_EQ(status, 1);
}

TEST_F(ExportarCommandTest, ComprobarNamesEveryStoppingValueAndTouchesNothing) {
  test::WriteFile(dir_ / "malo.xml",
                  "<centro><aulas><daula nombre=\"Aula 1\" codigo=\"A1\" "
                  "capacidad_alumnos=\"25 alumnos\"/></aulas><asignaturas>"
                  "<dasignatura nhoras=\"\"/><dasignatura nhoras=\"dos\"/></asignaturas></centro>");
  int status = -1;
  const std::string said = Transvormos("comprobar " + (dir_ / "malo.xml").string(), &status);
  EXPECT_EQ(status, 1);
  for (const char* value : {"'25 alumnos'", "''", "'dos'"})
    EXPECT_NE(said.find(value), std::string::npos) << value << " in " << said;
  EXPECT_NE(said.find("\nexportar se detendría: 3 valores no válidos\n"), std::string::npos)
      << said;
  EXPECT_TRUE(std::filesystem::is_empty(tables_));

  test::WriteFile(dir_ / "bueno.xml", "<centro/>");
  EXPECT_EQ(Transvormos("comprobar " + (dir_ / "bueno.xml").string(), &status),
            "ASIGNOMT: 1 fila\nPROFT: 0 filas\nAULAT: 0 filas\nGRUPOST: 0 filas\nASIGT: 0 "
            "filas\n\nexportar terminaría sin errores\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Transvormos("comprobar " + (dir_ / "nada.xml").string(), &status),
            "No existe archivo\n");
  EXPECT_EQ(status, 2);
  test::WriteFile(dir_ / "roto.xml", "<centro>");
  Transvormos("comprobar " + (dir_ / "roto.xml").string() + " 2>/dev/null", &status);
  EXPECT_EQ(status, 1) << "not a SIGAD file, as for exportar";
  EXPECT_TRUE(std::filesystem::is_empty(tables_));
}

#ifndef _WIN32  // on Windows the folder is C:\VTEMP itself
TEST_F(ExportarCommandTest, UsesTheWinePrefixWithoutWorkdir) {
  std::filesystem::create_directories(dir_ / "wine" / "drive_c" / "VTEMP");
  test::WriteFile(dir_ / "c.xml", "<centro/>");
  int status = -1;
  EXPECT_EQ(FirstLine(test::Run("WINEPREFIX=" + (dir_ / "wine").string() + " " +
                                    std::getenv("TRANSVORMOS_BIN") + "/transvormos exportar " +
                                    (dir_ / "c.xml").string(),
                                &status)),
            "Proceso finalizado");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "wine" / "drive_c" / "VTEMP" / "ASIGT.DBF"));
}
#endif

}  // namespace
}  // namespace tv
