#include "program.h"

namespace tv::platform {

ProgramArguments::ProgramArguments(int argc, char** argv) : pointers_(argv, argv + argc) {}

void UseUtf8Console() {}

}  // namespace tv::platform
