// The program-wide values, one of each for the life of the process.
#pragma once

#include <cstdint>

namespace tv {

struct ProgramState {
  // True when the program was started by the timetabling product, embedded
  // in one of its windows. Set once at start-up.
  bool hostedMode = false;
  // The outcome for the host: 0 no run has completed, 1 the last run
  // completed, -1 a run did not start because its input was missing (hosted
  // mode only).
  std::int32_t resultCode = 0;
};

}  // namespace tv
