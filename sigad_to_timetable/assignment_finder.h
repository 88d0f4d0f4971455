// What the assignments converter finds for each assignment before it writes
// its row: the SIGAD ids the assignment names, and the codes they stand for
// in the groups, subjects and teachers tables written earlier in the run.
//
// The finder is called for one assignment after the other. The ids of the
// next assignments are read ahead and their lookups prefetched, so that the
// waits for memory overlap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "id_lookup.h"
#include "work_table.h"
#include "xml_document.h"

namespace tv {

// An assignment as its row needs it: its element (for the hours, read where
// the row is written), its ids and what they find in the tables written
// before it (empty texts for an id not found). Small, so that it passes from
// the thread that finds it to the one that writes its row in a few cache
// lines.
struct FoundAssignment {
  std::optional<XmlNode> assignment;
  Code groupId, subjectId, teacherId;
  Code group, shift, level, year, letter, subject, activity, teacher;
};

class AssignmentFinder {
 public:
  // Finds what the assignments name in GRUPOST, ASIGNOMT and PROFT, open.
  AssignmentFinder(XmlNodeList assignments, WorkTable& groups, WorkTable& subjects,
                   WorkTable& teachers);

  std::size_t Count() const { return static_cast<std::size_t>(count_); }
  // Finds what assignment `index` names; called for 0, 1, 2... in turn.
  void operator()(std::size_t index, FoundAssignment& found);

 private:
  // The SIGAD ids that an assignment names.
  struct Ids {
    std::string group, subject, teacher;
  };
  static constexpr std::int32_t kAhead = 16;  // assignments read ahead

  Ids& IdsOf(std::int32_t i) { return ahead_[static_cast<std::size_t>(i % kAhead)]; }
  // Reads the ids of assignment i and prefetches their lookups.
  void ReadAhead(std::int32_t i);

  XmlNodeList assignments_;
  std::int32_t count_;
  IdLookup<5> groups_;
  IdLookup<2> subjects_;
  IdLookup<1> teachers_;
  std::array<Ids, kAhead> ahead_;
};

}  // namespace tv
