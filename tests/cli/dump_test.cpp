#include <gtest/gtest.h>

#include "test_support.h"
#include "work_table.h"

namespace tv {
namespace {

std::string Transvormos(const std::string& arguments, int* status) {
  return test::Run(test::TransvormosProgram() + " " + arguments + " 2>&1", status);
}

class DumpCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = WorkTable::Create(
        dir_.path(), "PROFT",
        {{"ABREV", FieldType::Character, 10}, {"NOMBRE", FieldType::Character, 40}});
    t->Open();
    for (const auto& [abrev, nombre] :
         {std::pair{"JGP", "Ana, Ruiz Peña"}, std::pair{"XY", "\"Comillas\", y coma "}}) {
      t->Append();
      t->SetText("ABREV", abrev);
      t->SetText("NOMBRE", test::Ansi(nombre));
      t->Post();
    }
  }
  test::TempDir dir_;
};

TEST_F(DumpCommandTest, PrintsAlignedColumnsInUtf8) {
  int status = -1;
  EXPECT_EQ(Transvormos("dump " + (dir_ / "PROFT.DBF").string(), &status),
            "Tabla " + (dir_ / "PROFT.DBF").string() +
                ": 2 filas, página de códigos 1252\nCampos: ABREV C(10) NOMBRE C(40)\n\n"
                "ABREV NOMBRE\n"
                "----- ------------------\n"
                "JGP   Ana, Ruiz Peña\n"
                "XY    \"Comillas\", y coma\n");
  EXPECT_EQ(status, 0);
}

TEST_F(DumpCommandTest, PrintsCsv) {
  int status = -1;
  EXPECT_EQ(Transvormos("dump --csv " + (dir_ / "proft.dbf").string(), &status),
            "ABREV,NOMBRE\nJGP,\"Ana, Ruiz Peña\"\nXY,\"\"\"Comillas\"\", y coma\"\n");
  EXPECT_EQ(status, 0);
}

TEST_F(DumpCommandTest, TakesThePathAsGiven) {
  int status = -1;
  EXPECT_EQ(Transvormos("dump " + (dir_ / "PROFT").string(), &status),
            "No existe la tabla '" + (dir_ / "PROFT").string() + "'\n")
      << "no extension is added";
  EXPECT_EQ(status, 1);
  std::filesystem::copy_file(dir_ / "PROFT.DBF", dir_ / "profesores");
  EXPECT_EQ(Transvormos("dump --csv " + (dir_ / "profesores").string(), &status),
            "ABREV,NOMBRE\nJGP,\"Ana, Ruiz Peña\"\nXY,\"\"\"Comillas\"\", y coma\"\n");
  EXPECT_EQ(status, 0);
}

TEST_F(DumpCommandTest, UsageErrorsAreSpanishWithTheUsageText) {
  // Exit status 2, the message, then the usage text of the command given.
  const std::pair<std::string, std::string> cases[] = {
      {(dir_ / "PROFT.DBF").string(), "Falta la orden: exportar, importar, comprobar o dump"},
      {"", "Falta la orden: exportar, importar, comprobar o dump"},
      {"dump a b", "Sobran argumentos: b"},
      {"dump", "Falta el argumento TABLA"},
      {"exportar", "Falta el argumento ARCHIVO"},
      {"comprobar", "Falta el argumento ARCHIVO"},
      {"importar a.xml --workdir", "Los argumentos de la orden no son válidos"},
      {"dump --tsv x", "Sobran argumentos: --tsv"},
  };
  for (const auto& [arguments, message] : cases) {
    int status = -1;
    const std::string out = Transvormos(arguments, &status);
    EXPECT_EQ(status, 2) << arguments;
    EXPECT_EQ(out.substr(0, message.size() + 3), message + ".\n\n") << arguments;
    EXPECT_NE(out.find("Uso: transvormos"), std::string::npos) << out;
    for (const char* english : {"Usage", "Options", "Subcommands", "Positionals"})
      EXPECT_EQ(out.find(english), std::string::npos) << out;
    EXPECT_EQ(out.find("required"), std::string::npos) << out;
  }
  int status = -1;
  EXPECT_NE(Transvormos("--help", &status).find("Muestra esta ayuda y termina"), std::string::npos);
  EXPECT_EQ(status, 0);
}

TEST_F(DumpCommandTest, ReportsUnreadableTablesInSpanish) {
  int status = -1;
  EXPECT_EQ(Transvormos("dump " + (dir_ / "NADA.DBF").string(), &status),
            "No existe la tabla '" + (dir_ / "NADA.DBF").string() + "'\n");
  EXPECT_EQ(status, 1);
  WorkTable held(dir_.path(), "PROFT", Access::Exclusive);
  held.Open();
  EXPECT_EQ(Transvormos("dump " + (dir_ / "PROFT.DBF").string(), &status),
            "La tabla '" + (dir_ / "PROFT.DBF").string() +
                "' está en uso por otro programa; ciérrelo y vuelva a intentarlo.\n");
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace tv
