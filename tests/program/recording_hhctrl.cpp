// A stand-in for the HTML Help library that records each call, one line
// "owner|file|command|data" each. The help tests read the calls back
// through RecordedHelpCalls (which also forgets them); a program under test
// in another process has them appended to the file that the environment
// variable TRANSVORMOS_HELP_CALLS names, when it names one.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#ifdef _WIN32
#define EXPORTED extern "C" __declspec(dllexport)
#else
#define EXPORTED extern "C" __attribute__((visibility("default")))
#endif

namespace {
std::string calls;
}

EXPORTED void* HtmlHelpA(void* owner, const char* file, unsigned command, std::uintptr_t data) {
  const std::string call =
      std::to_string(reinterpret_cast<std::uintptr_t>(owner)) + "|" + (file ? file : "(ninguno)") +
      "|" + std::to_string(command) + "|" +
      (command == 2 ? std::string(reinterpret_cast<const char*>(data)) : std::to_string(data)) +
      "\n";
  calls += call;
  if (const char* log = std::getenv("TRANSVORMOS_HELP_CALLS"); log && *log) {
    std::ofstream(log, std::ios::app | std::ios::binary) << call;
  }
  return nullptr;
}

EXPORTED const char* RecordedHelpCalls() {
  static std::string last;
  last = calls;
  calls.clear();
  return last.c_str();
}
