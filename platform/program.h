// The program's own start: its arguments and its console.
#pragma once

#include <string>
#include <vector>

namespace tv::platform {

// The program's arguments in UTF-8, its name first, as argc and argv for a
// parser of the command line. On Windows they are taken from the wide command
// line (main's own are in the ANSI code page, which lacks most characters);
// elsewhere they are main's own.
class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;

  int count() const { return static_cast<int>(pointers_.size()); }
  char** values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

// Makes a console show the program's UTF-8 output as written until the
// program ends (on Windows, by the console's output code page; elsewhere the
// terminal already does).
void UseUtf8Console();

}  // namespace tv::platform
