#include "atomic_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "process.h"
#include "test_support.h"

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
