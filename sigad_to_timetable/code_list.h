// The codes a converter has given out, and the numbering that makes a
// repeated code unique.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tv {

class CodeList {
 public:
  enum class Letters {
    CaseSensitive,    // 'mat' and 'MAT' are different codes (subjects)
    CaseInsensitive,  // 'jgp' and 'JGP' are the same code (teachers, rooms, groups)
  };
  explicit CodeList(Letters letters) : letters_(letters) {}

  bool Holds(std::string_view code) const { return codes_.count(Key(code)) != 0; }
  // Adding a code the list holds leaves it unchanged.
  void Add(std::string_view code) { codes_.insert(Key(code)); }

  // The first code not held among the base followed by 1, 2, 3 and so on,
  // the base being the code's first `baseLength` characters (at most 9). A
  // candidate longer than the 10-character code fields becomes its first 8
  // and last 2 characters; when that is held too, the base cut short enough
  // to keep the whole number. The list is not changed.
  //
  // Codes are only ever added, so what is found taken stays taken and is
  // remembered: per base, the numbers passed; per cut base and length of
  // number, the runs of whole numbers held; per first 8 characters, the
  // endings held. Bases that share a prefix, and so compete for the same
  // shortened codes, do not rescan what the others took, and numbering costs
  // about as much as the codes it gives out.
  std::string Numbered(std::string_view code, std::size_t baseLength);

 private:
  std::string Key(std::string_view code) const;
  std::uint64_t FirstWithFreeWholeCode(const std::string& baseKey, std::uint64_t from);
  std::uint64_t FirstFreeInSeries(const std::string& cutBaseKey, std::size_t digits,
                                  std::uint64_t from, std::uint64_t end);
  std::uint64_t FirstWithFreeShortenedCode(const std::string& baseKey, std::uint64_t from,
                                           std::uint64_t below);

  Letters letters_;
  std::unordered_set<std::string> codes_;  // keys of the codes given out
  std::unordered_map<std::string, std::uint64_t>
      firstFree_;  // base key -> lowest number maybe free
  std::unordered_map<std::string, std::uint64_t>
      wholeHeldUntil_;  // count of digits and key of a whole code held -> a later number
                        // of its series (same cut base and count) with all before it held
  std::unordered_map<std::string, std::bitset<100>>
      endingsHeld_;  // key of a shortened code's first 8 characters -> its 2-digit endings held
};

// The code cut to fit a 10-character field: its first 8 and last 2
// characters when longer than 10, otherwise the code itself.
std::string ShortenedCode(std::string_view code);

}  // namespace tv
