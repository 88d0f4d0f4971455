// Numbering figures for this machine: subject codes of which 1,320 share
// their first 7 characters, each repeated as often as the count needs, given
// out as the subjects converter does; next to their floor, giving out as many
// codes that need no number.
#include <chrono>
#include <string>
#include <vector>

#include "code_list.h"
#include "run_measure.h"

using Clock = std::chrono::steady_clock;

namespace {

// 1,320 codes alike in their first 7 characters, round after round.
std::vector<std::string> SharedPrefixCodes(std::size_t count) {
  std::vector<std::string> distinct;
  for (const char eighth : std::string("ABCDEFGHIJKLMNOPQRSTUV")) {
    for (const char ninth :
         std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx")) {
      distinct.push_back(std::string("MATEMAT") + eighth + ninth + "Z");
    }
  }
  std::vector<std::string> codes;
  while (codes.size() < count) codes.push_back(distinct[codes.size() % distinct.size()]);
  return codes;
}

std::vector<std::string> DistinctCodes(std::size_t count) {
  std::vector<std::string> codes;
  while (codes.size() < count) codes.push_back("MAT" + std::to_string(codes.size()));
  return codes;
}

double SecondsToGiveOut(const std::vector<std::string>& codes) {
  const auto start = Clock::now();
  tv::CodeList list(tv::CodeList::Letters::CaseSensitive);
  for (std::string code : codes) {
    if (list.Holds(code)) code = list.Numbered(code, 9);
    list.Add(code);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  tv::bench::PrintRow("numbering: 87,120 codes alike in 7 characters",
                      SecondsToGiveOut(SharedPrefixCodes(87'120)),
                      SecondsToGiveOut(DistinctCodes(87'120)), 0);
  tv::bench::PrintRow("numbering: 200,000 codes alike in 7 characters",
                      SecondsToGiveOut(SharedPrefixCodes(200'000)),
                      SecondsToGiveOut(DistinctCodes(200'000)), 0);
  return 0;
}
