#include "assignment_finder.h"

#include "sigad_attributes.h"

namespace tv {

AssignmentFinder::AssignmentFinder(XmlNodeList assignments, WorkTable& groups, WorkTable& subjects,
                                   WorkTable& teachers)
    : assignments_(std::move(assignments)),
      count_(assignments_.length()),
      groups_(groups, "IDGRUPO", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}),
      subjects_(subjects, "IDASIG", {"COD", "CODTAREA"}),
      teachers_(teachers, "IDPROF", {"ABREV"}) {}

void AssignmentFinder::operator()(std::size_t index, FoundAssignment& found) {
  const auto i = static_cast<std::int32_t>(index);
  if (i == 0) {
    for (std::int32_t j = 0; j < kAhead; ++j) ReadAhead(j);
  }
  const Ids ids = std::move(IdsOf(i));
  ReadAhead(i + kAhead);
  found.assignment = assignments_.item(i);
  found.groupId = ids.group;
  found.subjectId = ids.subject;
  found.teacherId = ids.teacher;
  const auto& group = groups_.Find(ids.group);
  found.group = group[0];
  found.shift = group[1];
  found.level = group[2];
  found.year = group[3];
  found.letter = group[4];
  const auto& subject = subjects_.Find(ids.subject);
  found.subject = subject[0];
  found.activity = subject[1];
  found.teacher = teachers_.Find(ids.teacher)[0];
}

void AssignmentFinder::ReadAhead(std::int32_t i) {
  if (i >= count_) return;
  Ids& ids = IdsOf(i);
  const XmlNode assignment = assignments_.item(i);
  ids.group = Trimmed(assignment, "cgrupo");
  ids.subject = Trimmed(assignment, "casig");
  ids.teacher = Trimmed(assignment, "cprofe");
  groups_.Prefetch(ids.group);
  subjects_.Prefetch(ids.subject);
  teachers_.Prefetch(ids.teacher);
}

}  // namespace tv
