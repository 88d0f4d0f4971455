#include "run_report.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(RunReportTest, EachKindKeepsItsFirstLinesAndCountsTheRest) {
  RunReport report;
  EXPECT_FALSE(report.HasFindings());
  report.AddSummary("ASIGT: 3 filas");
  int made = 0;
  for (int i = 1; i <= 12345; ++i) {
    report.Add(run::Finding::NoSubject, "ASIGT", [&] {
      ++made;
      return "sin materia " + std::to_string(i);
    });
    if (i == 2) report.Add(run::Finding::NoTeacher, "ASIGT", [] { return "sin profesor"; });
  }
  report.Add(run::Finding::CodeNumbered, "PROFT", [] { return "numerado"; });
  EXPECT_EQ(made, 200) << "a line past the bound is never made";
  EXPECT_TRUE(report.HasFindings());
  EXPECT_EQ(report.Count(run::Finding::NoSubject), 12345u);

  std::string expected = "ASIGT: 3 filas\n\nsin materia 1\nsin materia 2\nsin profesor\n";
  for (int i = 3; i <= 200; ++i) expected += "sin materia " + std::to_string(i) + "\n";
  expected += "… y 12.145 más del mismo tipo\nnumerado\n";
  EXPECT_EQ(report.Text(), expected);
}

TEST(RunReportTest, CountsAreWrittenAsSpanishWritesThem) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1.000"}, {1234567, "1.234.567"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(RunReport::CountText(count), text);
}

}  // namespace
}  // namespace tv
