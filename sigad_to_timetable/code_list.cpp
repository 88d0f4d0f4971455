#include "code_list.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <vector>

#include "case_folding.h"
#include "text.h"

namespace tv {

namespace {
constexpr std::size_t kCodeWidth = 10;
// A shortened code is the candidate's first 8 characters and its last 2,
// which are the last two digits of the number as long as the base is
// shorter than the field.
constexpr std::size_t kShortenedHead = 8;
constexpr std::size_t kEndings = 100;  // of two digits

std::uint64_t PowerOfTen(std::size_t exponent) {
  std::uint64_t power = 1;
  for (std::size_t i = 0; i < exponent; ++i) {
    if (power > std::numeric_limits<std::uint64_t>::max() / 10) {
      return std::numeric_limits<std::uint64_t>::max();
    }
    power *= 10;
  }
  return power;
}

// The base cut as far as needed for it and a number of `digits` digits to
// fit the code field.
std::string CutBase(std::string_view base, std::size_t digits) {
  return LeftChars(base, static_cast<std::int32_t>(kCodeWidth) - static_cast<std::int32_t>(digits));
}

}  // namespace

std::string ShortenedCode(std::string_view code) {
  if (code.size() <= kCodeWidth) return std::string(code);
  return std::string(code.substr(0, 8)) + std::string(code.substr(code.size() - 2));
}

std::string CodeList::Key(std::string_view code) const {
  return letters_ == Letters::CaseSensitive ? std::string(code) : FoldAnsiCase(code);
}

// Number by number, the rule looks at the candidate when it fits the field;
// otherwise at its shortened code and then at its whole code (the cut base
// and the number). The candidate that fits is its own whole code, so the
// answer is the first number whose whole code is free or, before it, the
// first whose shortened code is.
std::string CodeList::Numbered(std::string_view code, std::size_t baseLength) {
  assert(baseLength < kCodeWidth);
  const std::string base = LeftChars(code, static_cast<std::int32_t>(baseLength));
  const std::string baseKey = Key(base);
  std::uint64_t& number = firstFree_.try_emplace(baseKey, 1).first->second;
  number = FirstWithFreeShortenedCode(baseKey, number, FirstWithFreeWholeCode(baseKey, number));
  const std::string digits = std::to_string(number);
  const std::string candidate = base + digits;
  if (candidate.size() > kCodeWidth) {
    if (std::string shortened = ShortenedCode(candidate); !Holds(shortened)) return shortened;
  }
  return CutBase(base, digits.size()) + digits;
}

// The first number from `from` on whose whole code is not held, going
// through the series of numbers with 1, 2, 3... digits in turn.
std::uint64_t CodeList::FirstWithFreeWholeCode(const std::string& baseKey, std::uint64_t from) {
  for (std::uint64_t number = from;;) {
    const std::size_t digits = std::to_string(number).size();
    const std::uint64_t end = PowerOfTen(digits);
    number = FirstFreeInSeries(CutBase(baseKey, digits), digits, number, end);
    if (number < end) return number;
  }
}

// The first number in [from, end), all of `digits` digits, whose whole code
// `cutBaseKey` + number is not held; `end` if there is none. Every base with
// the same cut shares the series. A held code's entry points past it, to a
// number that may be free; the entries passed on the way are pointed at the
// answer, so a run of held codes is crossed in one step the next time.
std::uint64_t CodeList::FirstFreeInSeries(const std::string& cutBaseKey, std::size_t digits,
                                          std::uint64_t from, std::uint64_t end) {
  std::vector<std::uint64_t*> passed;
  std::uint64_t number = from;
  while (number < end) {
    std::string code = cutBaseKey + std::to_string(number);
    // The count of digits tells 'ABC' + 123 from 'ABC1' + 23, whose series go on differently.
    std::string entry = static_cast<char>(digits) + code;
    if (const auto held = wholeHeldUntil_.find(entry); held != wholeHeldUntil_.end()) {
      passed.push_back(&held->second);
      number = held->second;
    } else if (codes_.count(code) != 0) {
      passed.push_back(&wholeHeldUntil_.emplace(std::move(entry), number + 1).first->second);
      ++number;
    } else {
      break;
    }
  }
  for (std::uint64_t* next : passed) *next = number;
  return number;
}

// The first number from `from` on, and below `below`, whose candidate is too
// long for the field and whose shortened code is not held; `below` if there
// is none. A base shorter than 8 characters has none: its shortened codes are
// itself followed by 10 - its length digits, candidates that fitted and that
// it passed. The bases with the same first 8 characters compete for the same
// hundred endings.
std::uint64_t CodeList::FirstWithFreeShortenedCode(const std::string& baseKey, std::uint64_t from,
                                                   std::uint64_t below) {
  if (baseKey.size() < kShortenedHead) return below;
  // Candidates outgrow the field from the first number of 11 - base length digits on.
  std::uint64_t number = std::max(from, PowerOfTen(kCodeWidth - baseKey.size()));
  if (number >= below) return below;
  const std::string head = baseKey.substr(0, kShortenedHead);
  std::bitset<kEndings>& held = endingsHeld_[head];
  if (held.all()) return below;
  // A hundred numbers in a row go through every ending.
  for (const std::uint64_t stop = std::min(below, number + kEndings); number < stop; ++number) {
    const std::size_t ending = number % kEndings;
    if (held[ending]) continue;
    const std::string shortened =
        head + static_cast<char>('0' + ending / 10) + static_cast<char>('0' + ending % 10);
    if (codes_.count(shortened) == 0) return number;
    held.set(ending);
  }
  return below;
}

}  // namespace tv
