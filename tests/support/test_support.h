// Helpers shared by the test suites.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "code_page.h"
#include "error.h"
#include "utf8_path.h"

// Expects `statement` to throw tv::Error whose message is exactly `message`.
#define EXPECT_THROW_MSG(statement, message)                  \
  do {                                                        \
    try {                                                     \
      statement;                                              \
      ADD_FAILURE() << "no error thrown by " #statement;      \
    } catch (const tv::Error& e) {                            \
      EXPECT_EQ(std::string(e.what()), std::string(message)); \
    }                                                         \
  } while (false)

namespace tv::test {

// Source files are UTF-8; the program's texts are ANSI.
inline std::string Ansi(std::string_view utf8) { return Utf8ToAnsi(utf8); }

// Latin-1 text as UTF-16, little-endian, without a byte order mark.
inline std::string Utf16(std::string_view latin1) {
  std::string out;
  for (const char c : latin1) out += {c, '\0'};
  return out;
}

// Numbers read and written under Spanish regional settings (a decimal
// comma) for the life of the object; the settings before come back after.
class SpanishNumbers {
 public:
  SpanishNumbers();
  ~SpanishNumbers();
  SpanishNumbers(const SpanishNumbers&) = delete;
  SpanishNumbers& operator=(const SpanishNumbers&) = delete;

 private:
  std::string saved_;
};

// A fresh folder for one test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // `name` is UTF-8, as the test sources are.
  std::filesystem::path operator/(std::string_view name) const {
    return path_ / platform::PathFromUtf8(name);
  }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// The text up to its first line break: what a command says first.
inline std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
std::string ReadFile(const std::filesystem::path& file);

// Runs a shell command; returns its standard output and sets `status` to its
// exit status.
std::string Run(const std::string& command, int* status = nullptr);

// Runs the transvormos command of the build with Spanish regional settings;
// its standard output (and what `arguments` redirects there), setting
// `status` to its exit status.
std::string Transvormos(const std::string& arguments, int* status);

// Spanish regional settings for numbers (a decimal comma): the C library's
// LC_NUMERIC, where the program takes them from there; on Windows they are
// the user's, which this only checks (under Wine, LC_ALL=es_ES.UTF-8 gives
// them). False when they cannot be had.
bool UseSpanishNumbers();

// The transvormos program of the build, as the start of a command for Run.
std::string TransvormosProgram();

// The folder of the test data files.
std::filesystem::path DataDir();

}  // namespace tv::test
