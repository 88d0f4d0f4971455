// A SIGAD document, a work directory and the tables a converter writes.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "conversion.h"
#include "test_support.h"
#include "work_folder_lock.h"

namespace tv::test {

using Rows = std::vector<std::vector<std::string>>;

class ConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(test::UseSpanishNumbers());
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

  // Loads a document whose root "centro" holds `sections` (UTF-8), for a
  // conversion into new tables of the test's folder, or, checking, into none.
  void Load(const std::string& sections, bool checking = false) {
    conversion_.reset();
    tables_.reset();
    report_ = RunReport();
    WriteFile(dir_ / "centro.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><centro>" + sections + "</centro>");
    ASSERT_TRUE(document_.load(dir_ / "centro.xml"));
    if (!checking) tables_.emplace(dir_.path(), lock_);
    conversion_.emplace(Conversion{document_, tables_ ? &*tables_ : nullptr, report_});
  }
  Conversion& conversion() { return *conversion_; }

  // The named fields of every row of a table, as UTF-8 text, once the tables
  // converted are in place.
  Rows Read(const std::string& table, const std::vector<std::string>& fields) {
    if (tables_) {
      tables_->Commit();
      tables_.reset();
    }
    WorkTable t(dir_.path(), table, Access::Exclusive);
    t.Open();
    Rows rows;
    for (t.First(); !t.Eof(); t.Next()) {
      rows.emplace_back();
      for (const auto& field : fields) rows.back().push_back(AnsiToUtf8(t.Text(field)));
    }
    return rows;
  }
  // The report's lines after its summary.
  std::vector<std::string> Findings() const {
    std::vector<std::string> lines;
    const std::string text = report_.Text();
    const std::size_t start = text.find("\n\n");
    if (start == std::string::npos) return lines;
    for (std::size_t at = start + 2; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  TempDir dir_;
  WorkFolderLock lock_{dir_.path()};
  XmlDocument document_;
  RunReport report_;
  std::optional<NewTableSet> tables_;
  std::optional<Conversion> conversion_;
  std::string saved_;
};

// One element with the given attributes: {"abrev", "MAT"}, ...
inline std::string Element(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& attributes) {
  std::string xml = "<" + name;
  for (const auto& [attribute, value] : attributes) xml += " " + attribute + "=\"" + value + "\"";
  return xml + "/>";
}

}  // namespace tv::test
