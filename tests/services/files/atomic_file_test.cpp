#include "atomic_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "process.h"
#include "temporary_file.h"
#include "test_support.h"
#include "utf8_path.h"

namespace tv {
namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  // The names in the test's folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir_;
};

TEST_F(AtomicFileTest, CommitPutsTheWholeFileInPlaceStillOpen) {
  const auto target = dir_ / "T.xml";
  test::WriteFile(target, "old content");
  AtomicFile file(target);
  file.Write("new ");
  file.Write("content, longer");
  EXPECT_EQ(test::ReadFile(target), "old content") << "nothing is in place before Commit";
  const platform::File committed = file.Commit();
  EXPECT_TRUE(committed.is_open());
  EXPECT_EQ(test::ReadFile(target), "new content, longer");
  EXPECT_EQ(Names(), std::vector<std::string>{"T.xml"});
}

TEST_F(AtomicFileTest, WithoutCommitTheTargetStaysAndNothingIsLeft) {
  const auto target = dir_ / "T.xml";
  test::WriteFile(target, "old content");
  {
    AtomicFile file(target);
    file.Write("new content");
  }
  EXPECT_EQ(test::ReadFile(target), "old content");
  EXPECT_EQ(Names(), std::vector<std::string>{"T.xml"});
}

TEST_F(AtomicFileTest, LeftoversOfProcessesThatAreGoneAreRemoved) {
  const std::string live = std::to_string(platform::CurrentProcessId());
  // Process 0 is never a running program's.
  for (const char* name : {"T.xml.~0-3", "T.xml.~x-1", "U.xml.~0-1"})
    test::WriteFile(dir_ / name, "left");
  test::WriteFile(dir_ / ("T.xml.~" + live + "-0"), "another save of this process");
  {
    AtomicFile file(dir_ / "T.xml");
    EXPECT_EQ(Names(), (std::vector<std::string>{"T.xml.~" + live + "-0", "T.xml.~" + live + "-1",
                                                 "T.xml.~x-1", "U.xml.~0-1"}))
        << "the gone process's file removed; a name taken passed over";
  }
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"T.xml.~" + live + "-0", "T.xml.~x-1", "U.xml.~0-1"}));
}

// A temporary name of `target` as a process numbered 0, which is never a
// running program's, would have given it.
std::filesystem::path OfAGoneProcess(const std::filesystem::path& target) {
  std::string name = platform::Utf8(TemporaryPath(target, 3).filename());
  const std::string mine = ".~" + std::to_string(platform::CurrentProcessId()) + "-";
  name.replace(name.rfind(mine), mine.size(), ".~0-");
  return target.parent_path() / platform::PathFromUtf8(name);
}

std::string Repeated(std::string_view text, std::size_t times) {
  std::string repeated;
  while (times-- > 0) repeated += text;
  return repeated;
}

TEST_F(AtomicFileTest, NamesAsLongAsTheSystemAllowsAreSavedAndTheirLeftoversRemoved) {
  // The longest names, of one-, two- and three-byte characters; the cut of
  // their temporary names falls inside a character of the last two.
  for (const std::string& name :
       {std::string(240, 'b'), std::string(241, 'c'), std::string(255, 'a'),
        "x" + Repeated("ñ", 127), "ab" + Repeated("€", 83)}) {
    SCOPED_TRACE(name.size());
    const auto target = dir_ / name;
    // Another target that differs in its last byte only: cut alike.
    std::string otherName = name;
    otherName.back() ^= 1;
    const auto other = dir_ / otherName;
    const auto living = TemporaryPath(target, 0);
    for (const auto& file : {OfAGoneProcess(target), OfAGoneProcess(other), living})
      test::WriteFile(file, "left");

    const std::string temporary =
        platform::Utf8(TemporaryPath(target, kTemporaryAttempts - 1).filename());
    EXPECT_LE(temporary.size(), 255u);
    // The name, whole or cut: up to ".~", or to the "~" before a hash.
    const std::size_t kept = temporary.find_first_of(".~");
    EXPECT_EQ(temporary.substr(0, kept), name.substr(0, kept));
    EXPECT_NE(static_cast<unsigned char>(name[kept]) & 0xC0, 0x80) << "cut after a whole character";

    AtomicFile file(target);
    file.Write("saved");
    file.Commit();
    EXPECT_EQ(test::ReadFile(target), "saved");
    EXPECT_FALSE(std::filesystem::exists(OfAGoneProcess(target)));
    EXPECT_TRUE(std::filesystem::exists(OfAGoneProcess(other))) << "another target's";
    EXPECT_TRUE(std::filesystem::exists(living)) << "a running process's";
  }
}

#ifndef _WIN32  // modes
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  EXPECT_EQ(::lstat(file.c_str(), &info), 0);
  return info.st_mode;
}

void Save(const std::filesystem::path& target) {
  AtomicFile file(target);
  file.Write("new");
  file.Commit();
}

TEST_F(AtomicFileTest, AReplacedFileGivesItsPermissionsWithoutSpecialBitsNeverThroughALink) {
  Save(dir_ / "fresh");
  const mode_t fresh = ModeOf(dir_ / "fresh") & 07777;
  struct Case {
    mode_t before;
    mode_t after;
  };
  for (const Case& c :
       {Case{04755, 0755}, Case{02750, 0750}, Case{01777, 0777}, Case{0640, 0640}}) {
    const auto target = dir_ / "file";
    test::WriteFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), c.before), 0);
    Save(target);
    EXPECT_EQ(ModeOf(target) & 07777, c.after) << std::oct << c.before;
  }
  const auto pointed = dir_ / "pointed";
  test::WriteFile(pointed, "old");
  ASSERT_EQ(::chmod(pointed.c_str(), 04777), 0);
  std::filesystem::create_symlink(pointed, dir_ / "link");
  Save(dir_ / "link");
  EXPECT_TRUE(S_ISREG(ModeOf(dir_ / "link"))) << "the link replaced";
  EXPECT_EQ(ModeOf(dir_ / "link") & 07777, fresh) << "the mode of a new file";
  EXPECT_EQ(ModeOf(pointed) & 07777, 04777u);
  EXPECT_EQ(test::ReadFile(pointed), "old");
}
#endif

TEST_F(AtomicFileTest, FailuresNameTheTargetAndTheReasonInTheGivenPattern) {
  const auto target = dir_ / "missing" / "T.xml";
  const std::string reason = "No existe el archivo o el directorio";
  struct Case {
    const char* pattern;  // nullptr: the default one
    std::string message;
  };
  for (const Case& c : {
           Case{nullptr, "No se puede escribir el archivo '" + target.string() + "': " + reason},
           Case{"No se puede crear la tabla '%s': %s",
                "No se puede crear la tabla '" + target.string() + "': " + reason},
       }) {
    EXPECT_THROW_MSG(c.pattern ? AtomicFile(target, c.pattern) : AtomicFile(target), c.message);
  }
}

}  // namespace
}  // namespace tv
