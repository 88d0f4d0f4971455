// Whole outputs pinned: for each folder of tests/data/golden, its SIGAD file
// (centro.xml) goes through exportar, and each table must dump exactly as its
// NAME.csv; where the folder has a timetable (SOLUC.DBF), importar at a fixed
// moment must then write exactly its ResultadoVormoscentro.xml.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion.h"
#include "solution_export.h"
#include "test_support.h"

namespace tv {
namespace {

// 5 January 2026, 9:05:07, local time: the moment of every golden export.
std::time_t FixedMoment() {
  std::tm moment{};
  moment.tm_year = 2026 - 1900;
  moment.tm_mon = 0;
  moment.tm_mday = 5;
  moment.tm_hour = 9;
  moment.tm_min = 5;
  moment.tm_sec = 7;
  moment.tm_isdst = -1;
  return std::mktime(&moment);
}

std::vector<std::string> Cases() {
  std::vector<std::string> cases;
  for (const auto& entry : std::filesystem::directory_iterator(test::DataDir() / "golden"))
    cases.push_back(entry.path().filename().string());
  std::sort(cases.begin(), cases.end());
  return cases;
}

class GoldenTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { std::filesystem::create_directory(tables_); }

  std::filesystem::path Case() const { return test::DataDir() / "golden" / GetParam(); }

  test::SpanishNumbers spanish_;
  test::TempDir dir_;
  std::filesystem::path tables_ = dir_ / "VTEMP";
};

TEST_P(GoldenTest, OutputsAreExactlyTheExpectedOnes) {
  const auto sigad = dir_ / "centro.xml";
  std::filesystem::copy_file(Case() / "centro.xml", sigad);
  RunConversion(sigad, tables_);
  for (const char* table : {"ASIGNOMT", "PROFT", "AULAT", "GRUPOST", "ASIGT"}) {
    int status = -1;
    EXPECT_EQ(test::Transvormos("dump --csv " + (tables_ / (std::string(table) + ".DBF")).string(),
                                &status),
              test::ReadFile(Case() / (std::string(table) + ".csv")))
        << table;
  }
  if (!std::filesystem::exists(Case() / "SOLUC.DBF")) return;
  std::filesystem::copy_file(Case() / "SOLUC.DBF", tables_ / "SOLUC.DBF");
  RunSolutionExport(sigad, tables_, FixedMoment());
  EXPECT_EQ(test::ReadFile(dir_ / "ResultadoVormoscentro.xml"),
            test::ReadFile(Case() / "ResultadoVormoscentro.xml"));
}

// The folder's name, as a test name may spell it.
std::string CaseName(const ::testing::TestParamInfo<std::string>& param) {
  std::string name = param.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace tv
