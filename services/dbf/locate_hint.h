// A hint for a loop of many Locates on one table, kept apart from
// WorkTable's operations because it changes nothing that a caller can see:
// only a loop whose gain was measured uses it.
#pragma once

#include <string_view>

#include "work_table.h"

namespace tv {

// Hints that table.Locate(field, ansiKey) comes soon, so that the loop
// overlaps its waits for memory: starts fetching the index entry that the
// Locate reads. Never reads the file; does nothing before the field's first
// Locate.
void PrefetchLocate(const WorkTable& table, int field, std::string_view ansiKey);

}  // namespace tv
