// What a run tells the user once it completes: the rows it wrote, then one
// line for each thing it left out or changed on the way (a finding), in the
// order of the files it read.
//
// A file of a whole region can give a million findings of one kind. Each
// kind keeps its first kLinesPerKind lines; the rest are only counted, and
// one line after the last line kept says how many more there were. Memory
// and text stay bounded whatever the file holds, and a line past the bound
// costs nothing to make: Add takes a function that makes it only when kept.
//
// Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run_messages.h"

namespace tv {

class RunReport {
 public:
  static constexpr std::size_t kLinesPerKind = 200;

  // A line of the summary that comes first (rows written, rows exported).
  void AddSummary(std::string line) { summary_.push_back(std::move(line)); }

  // A finding of the kind, for the table it concerns: `line()` gives its
  // text, called only while the kind keeps lines.
  template <typename MakeLine>
  void Add(run::Finding kind, std::string_view table, MakeLine&& line) {
    Kind& k = KindOf(kind, table);
    if (k.count++ < kLinesPerKind) Keep(k, line());
  }

  // Whether the run found anything to tell beyond its summary.
  bool HasFindings() const { return !kinds_.empty(); }
  // The findings of one kind, kept or not.
  std::uint64_t Count(run::Finding kind) const;
  // The summary, then the findings, one a line; "" for an empty report.
  std::string Text() const;

  // A count as the report writes it, with a dot between thousands.
  static std::string CountText(std::uint64_t count);

 private:
  struct Kind {
    run::Finding finding;
    std::string table;
    std::uint64_t count = 0;
    std::size_t lastLine = 0;  // in lines_, of the last line kept
  };
  Kind& KindOf(run::Finding kind, std::string_view table);
  void Keep(Kind& kind, std::string line);

  std::vector<std::string> summary_;
  std::vector<Kind> kinds_;            // few: one per finding and table
  std::vector<std::string> lines_;     // the findings kept, in order
  std::vector<std::size_t> lineKind_;  // the kind of each line, by index in kinds_
};

}  // namespace tv
