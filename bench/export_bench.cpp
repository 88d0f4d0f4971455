// Timetable-to-SIGAD figures for this machine, on a generated region: its
// SIGAD file, the five tables exportar makes of it, and a SOLUC of 1,000,000
// rows whose codes are the region's (about one in a hundred unknown).
// importar against its floor, reading SOLUC once: `transvormos dump --csv` of
// the same SOLUC, the two alternated three times and the median of the
// ratios taken; and importar's peak memory with 1,000,000 rows and with
// 8,000,000, which must be the same give or take a few MB.
//
// Usage: export_bench [FOLDER]   (FOLDER: where the files go; /tmp by default)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "run_measure.h"
#include "work_table.h"

using namespace tv;
using tv::bench::Measure;
using tv::bench::RunMeasured;

namespace {

// The texts of one field of every row of a table of the folder.
std::vector<std::string> Column(const std::filesystem::path& dir, const char* table,
                                const char* field) {
  WorkTable t(dir, table, Access::Shared);
  t.Open();
  std::vector<std::string> texts;
  for (t.First(); !t.Eof(); t.Next()) texts.push_back(t.Text(field));
  return texts;
}

// A SOLUC of `rows` rows over the codes the region's tables hold.
void Solution(const std::filesystem::path& dir, long long rows) {
  const std::vector<std::string> subjects = Column(dir, "ASIGNOMT", "COD"),
                                 groups = Column(dir, "GRUPOST", "ABREV"),
                                 teachers = Column(dir, "PROFT", "ABREV"),
                                 rooms = Column(dir, "AULAT", "ABREV");
  auto table = WorkTable::Create(dir, "SOLUC",
                                 {{"DIA", FieldType::Integer},
                                  {"HORA", FieldType::Integer},
                                  {"SESIONES", FieldType::Character, 20},
                                  {"CODGRUPO", FieldType::Character, 10},
                                  {"ASIG", FieldType::Character, 10},
                                  {"TAREA", FieldType::Character, 10},
                                  {"PROF", FieldType::Character, 10},
                                  {"AULA", FieldType::Character, 10}});
  table->Open();
  // Codes spread over each table; about one in a hundred matches nothing.
  auto code = [](const std::vector<std::string>& codes, long long i, long long salt) {
    const auto n = static_cast<std::size_t>((i * 7919 + salt * 104729) %
                                            static_cast<long long>(codes.size() * 101 / 100));
    return n < codes.size() ? codes[n] : "NOEXISTE";
  };
  for (long long i = 0; i < rows; ++i) {
    table->Append();
    table->SetText(0, std::to_string(i % 5 + 1));
    table->SetText(1, std::to_string(i % 6 + 1));
    table->SetText(2, "1111");
    table->SetText(3, code(groups, i, 1));
    table->SetText(4, code(subjects, i, 2));
    table->SetText(5, code(subjects, i, 3));
    table->SetText(6, code(teachers, i, 4));
    table->SetText(7, code(rooms, i, 5));
    table->Post();
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp";
  const auto tables = folder / "bench_export";
  std::filesystem::remove_all(tables);
  std::filesystem::create_directories(tables);
  const std::string region = (folder / "bench_region.xml").string();
  if (!std::filesystem::exists(region))
    RunMeasured({tv::bench::ProgramFolder() + "/sigad_generator", region, "region"});
  const std::string bin = tv::bench::ProgramFolder() + "/../cli/transvormos";
  RunMeasured({bin, "exportar", region, "--workdir", tables.string()});
  const std::string soluc = (tables / "SOLUC.DBF").string();
  const std::vector<std::string> importar = {bin, "importar", region, "--workdir", tables.string()};

  Solution(tables, 1'000'000);
  std::vector<double> ratios;
  Measure run{}, floor{};
  for (int pair = 0; pair < 3; ++pair) {
    floor = RunMeasured({bin, "dump", "--csv", soluc});
    run = RunMeasured(importar);
    ratios.push_back(run.seconds / floor.seconds);
  }
  tv::bench::PrintRow("importar: region, SOLUC 1,000,000 rows (last pair)", run.seconds,
                      floor.seconds, run.peakMegabytes, run.status != 0);
  std::printf("%-46s %31.2f\n", "  median ratio of 3 pairs", Median(ratios));

  Solution(tables, 8'000'000);
  const Measure big = RunMeasured(importar);
  const Measure bigFloor = RunMeasured({bin, "dump", "--csv", soluc});
  tv::bench::PrintRow("importar: region, SOLUC 8,000,000 rows", big.seconds, bigFloor.seconds,
                      big.peakMegabytes, big.status != 0);
  if (argc <= 2) std::filesystem::remove_all(tables);
  return 0;
}
