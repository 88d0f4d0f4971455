#include "code_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>

#include "test_support.h"
#include "text.h"

namespace tv {
namespace {

// How a converter turns a code into the one it gives out.
enum class Giving {
  NumberedWhenHeld,  // subjects, teachers: the code itself unless held
  ShortenedFirst,    // rooms, groups: the code cut to the field unless that is held
};

template <typename List>
std::string GiveOutOne(List& list, const std::string& code, Giving giving, std::size_t base) {
  const std::string first = giving == Giving::ShortenedFirst ? ShortenedCode(code) : code;
  std::string given = list.Holds(first) ? list.Numbered(code, base) : first;
  list.Add(given);
  return given;
}

// Gives out `codes` one after the other as the subjects and teachers
// converters do: a held code is numbered on a 9-character base.
std::vector<std::string> GiveOut(CodeList& list, const std::vector<std::string>& codes,
                                 std::size_t base = 9) {
  std::vector<std::string> given;
  for (const std::string& code : codes) {
    given.push_back(GiveOutOne(list, code, Giving::NumberedWhenHeld, base));
  }
  return given;
}

TEST(CodeListTest, RepeatsAreNumberedOnTheirBase) {
  CodeList subjects(CodeList::Letters::CaseSensitive);
  EXPECT_EQ(GiveOut(subjects, {"MAT", "MAT", "MAT", "MAT1", "mat", ""}),
            (std::vector<std::string>{"MAT", "MAT1", "MAT2", "MAT11", "mat", ""}));
  EXPECT_EQ(GiveOut(subjects, {"", ""}), (std::vector<std::string>{"1", "2"}));

  CodeList teachers(CodeList::Letters::CaseInsensitive);
  EXPECT_EQ(
      GiveOut(teachers, {"JGP", "JGP", "JGP", "jgp", "JGP1", test::Ansi("ÓRN"), test::Ansi("órn")}),
      (std::vector<std::string>{"JGP", "JGP1", "JGP2", "jgp3", "JGP11", test::Ansi("ÓRN"),
                                test::Ansi("órn1")}));
}

TEST(CodeListTest, LongCandidatesAreShortenedAndStayUnique) {
  CodeList subjects(CodeList::Letters::CaseSensitive);
  const auto given = GiveOut(subjects, std::vector<std::string>(13, "MATEMATICA"));
  EXPECT_EQ(given[0], "MATEMATICA");
  EXPECT_EQ(given[1], "MATEMATIC1");
  EXPECT_EQ(given[9], "MATEMATIC9");
  EXPECT_EQ(given[10], "MATEMATI10");  // the eleventh, as 8 + 2 characters
  EXPECT_EQ(given[11], "MATEMATI11");  // checked again, so no repeat
  EXPECT_EQ(given[12], "MATEMATI12");

  // Past a hundred, the 8 + 2 form repeats itself: the base gives way to the
  // whole number.
  CodeList many(CodeList::Letters::CaseSensitive);
  const auto codes = GiveOut(many, std::vector<std::string>(250, "ABCDEFGHIJ"));
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
  EXPECT_EQ(codes[100], "ABCDEFGH00");  // base and 100, its last two characters kept
  EXPECT_EQ(codes[101], "ABCDEFG100");  // that code taken: the whole number kept
  EXPECT_EQ(codes[102], "ABCDEFGH01");
  for (const auto& code : codes) EXPECT_LE(code.size(), 10u) << code;
}

TEST(CodeListTest, EightCharacterBaseForRooms) {
  CodeList rooms(CodeList::Letters::CaseInsensitive);
  std::vector<std::string> given;
  for (int i = 0; i < 102; ++i) {
    std::string code = "Laborato";
    code = rooms.Holds(ShortenedCode(code)) ? rooms.Numbered(code, 8) : ShortenedCode(code);
    rooms.Add(code);
    given.push_back(code);
  }
  EXPECT_EQ(given[1], "Laborato1");
  EXPECT_EQ(given[99], "Laborato99");
  EXPECT_EQ(given[100], "Laborato00");  // the hundredth repeat: the base and '100', cut to 8 + 2
  EXPECT_EQ(given[101], "Laborat100");
}

TEST(CodeListTest, ManyRepeatsOfOneCodeStayCheap) {
  // 20,000 repeats would take hundreds of millions of lookups if numbering
  // started from 1 each time; this must finish at once.
  CodeList teachers(CodeList::Letters::CaseInsensitive);
  const auto codes = GiveOut(teachers, std::vector<std::string>(20000, "JGP"));
  EXPECT_EQ(codes[19999], "JGP19999");
  CodeList subjects(CodeList::Letters::CaseSensitive);
  const auto long_codes = GiveOut(subjects, std::vector<std::string>(20000, "MATEMATICA"));
  EXPECT_EQ(std::set<std::string>(long_codes.begin(), long_codes.end()).size(), 20000u);
}

TEST(CodeListTest, ManyCodesSharingAPrefixStayCheap) {
  // 1,320 codes alike in their first 7 characters, 66 times each: from the
  // tenth repeat on, every base of one 8-character head competes for the same
  // shortened codes, and past a hundred every base of the 7 for the same whole
  // codes. Rescanning what the other bases took would cost minutes at this
  // size; this must finish at once.
  std::vector<std::string> distinct;
  for (const char eighth : std::string("ABCDEFGHIJKLMNOPQRSTUV")) {
    for (const char ninth :
         std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx")) {
      distinct.push_back(std::string("MATEMAT") + eighth + ninth + "Z");
    }
  }
  std::vector<std::string> codes;
  for (int repeat = 0; repeat < 66; ++repeat)
    codes.insert(codes.end(), distinct.begin(), distinct.end());
  CodeList subjects(CodeList::Letters::CaseSensitive);
  const auto given = GiveOut(subjects, codes);
  EXPECT_EQ(std::set<std::string>(given.begin(), given.end()).size(), 87120u);
  EXPECT_EQ(given[1320], "MATEMATA01");
  EXPECT_EQ(given[87119], "MATEM73799");
}

// The numbering as its rule reads, candidate after candidate, for comparing
// CodeList with. Only the number a base reached is remembered: every number
// below it stays taken, as codes are only added.
class PlainNumbering {
 public:
  explicit PlainNumbering(CodeList::Letters letters) : held_(letters) {}
  bool Holds(std::string_view code) const { return held_.Holds(code); }
  void Add(std::string_view code) { held_.Add(code); }

  std::string Numbered(std::string_view code, std::size_t baseLength) {
    const std::string base = LeftChars(code, static_cast<std::int32_t>(baseLength));
    for (std::uint64_t& number = reached_.try_emplace(base, 1).first->second;; ++number) {
      const std::string digits = std::to_string(number);
      const std::string candidate = base + digits;
      if (candidate.size() <= 10) {
        if (!held_.Holds(candidate)) return candidate;
        continue;
      }
      if (const std::string shortened = ShortenedCode(candidate); !held_.Holds(shortened)) {
        return shortened;
      }
      const std::string whole =
          LeftChars(base, 10 - static_cast<std::int32_t>(digits.size())) + digits;
      if (!held_.Holds(whole)) return whole;
    }
  }

 private:
  CodeList held_;  // only its Holds and Add
  std::map<std::string, std::uint64_t> reached_;
};

struct SharedPrefixes {
  const char* name;
  std::vector<std::string> stems;  // each code is a stem and up to 3 more characters
  int draws;
};

// Codes that share long prefixes, in both cases; codes shorter than the base,
// the empty code, and numbered forms of others (as 'MAT1' given before 'MAT'
// repeats). Some codes come up far more often than others, so
// that numbers run past 10, 100 and, for the shortest bases, 1000.
std::vector<std::string> Draw(const SharedPrefixes& row, std::mt19937& random) {
  const std::string extra = "aA1b0B9";
  std::vector<std::string> pool{""};
  for (int i = 0; i < 24; ++i) {
    std::string code = row.stems[random() % row.stems.size()];
    for (auto n = random() % 4; n > 0; --n) code += extra[random() % extra.size()];
    pool.push_back(code);
  }
  for (int i = 0; i < 8; ++i) {
    pool.push_back(LeftChars(pool[random() % pool.size()], 9) + std::to_string(random() % 150 + 1));
  }
  std::vector<std::string> codes;
  for (int i = 0; i < row.draws; ++i) {
    // The least of three draws: the first codes of the pool are the most frequent.
    const auto index =
        std::min({random() % pool.size(), random() % pool.size(), random() % pool.size()});
    codes.push_back(pool[index]);
  }
  return codes;
}

TEST(CodeListTest, NumberingGivesTheCodesOfThePlainRule) {
  const SharedPrefixes rows[] = {
      {"nine and ten characters",
       {"MATEMATIC", "MATEMATI", "MATEMATa", "mATEMATIC", "MATEMAT"},
       4000},
      {"eight characters", {"Laborato", "LABORAT", "Laborat", "LaboratO"}, 4000},
      {"seven characters and shorter", {"MATEMAT", "matemat", "MATEMA", "MATE"}, 6000},
  };
  for (const auto& row : rows) {
    for (const auto letters :
         {CodeList::Letters::CaseSensitive, CodeList::Letters::CaseInsensitive}) {
      for (const std::size_t base : {8u, 9u}) {
        for (const auto giving : {Giving::NumberedWhenHeld, Giving::ShortenedFirst}) {
          for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            std::mt19937 random(seed);
            const auto codes = Draw(row, random);
            CodeList list(letters);
            PlainNumbering plain(letters);
            for (std::size_t i = 0; i < codes.size(); ++i) {
              // Asking for a number without taking it changes nothing.
              if (i % 5 == 0 && list.Holds(codes[i])) {
                ASSERT_EQ(list.Numbered(codes[i], base), plain.Numbered(codes[i], base))
                    << row.name << ", seed " << seed << ", base " << base << ", code " << i;
              }
              ASSERT_EQ(GiveOutOne(list, codes[i], giving, base),
                        GiveOutOne(plain, codes[i], giving, base))
                  << row.name << ", seed " << seed << ", base " << base << ", code " << i << " '"
                  << codes[i] << "'";
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tv
