#include "test_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "regional.h"
#include "utf8_path.h"

namespace tv::test {

SpanishNumbers::SpanishNumbers() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
  if (!UseSpanishNumbers()) ADD_FAILURE() << "the es_ES.UTF-8 locale must be installed";
}

SpanishNumbers::~SpanishNumbers() { std::setlocale(LC_NUMERIC, saved_.c_str()); }

TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ =
        std::filesystem::temp_directory_path() / ("transvormos-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave folders read-only; give them back before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

namespace {

// What a command writes until it ends.
std::string ReadAll(FILE* pipe) {
  std::string output;
  std::array<char, 4096> buffer;
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), n);
  return output;
}

}  // namespace

#ifdef _WIN32
// cmd.exe runs the command, given in UTF-16 (the text of a path made from
// it) so that names with ñ or € pass; the outer quotes keep those inside it.
// The output is read as text: its line ends are CRLF.
std::string Run(const std::string& command, int* status) {
  FILE* pipe = ::_wpopen(platform::PathFromUtf8("\"" + command + "\"").c_str(), L"r");
  if (!pipe) throw std::runtime_error("_wpopen failed: " + command);
  std::string output = ReadAll(pipe);
  const int code = ::_pclose(pipe);
  if (status) *status = code;
  return output;
}

bool UseSpanishNumbers() { return platform::RegionalDecimalSeparator() == ','; }

std::string TransvormosProgram() {
  const char* bin = std::getenv("TRANSVORMOS_BIN");
  const auto program = std::filesystem::path(bin ? bin : ".").make_preferred() / "transvormos.exe";
  return "\"" + platform::Utf8(program) + "\"";
}

// The regional settings are those of the user, Spanish under the test run's
// Wine (LC_ALL).
std::string Transvormos(const std::string& arguments, int* status) {
  return Run(TransvormosProgram() + " " + arguments, status);
}
#else
std::string Run(const std::string& command, int* status) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("popen failed: " + command);
  std::string output = ReadAll(pipe);
  const int raw = ::pclose(pipe);
  if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

bool UseSpanishNumbers() { return std::setlocale(LC_NUMERIC, "es_ES.UTF-8") != nullptr; }

std::string TransvormosProgram() {
  const char* bin = std::getenv("TRANSVORMOS_BIN");
  return std::string(bin ? bin : ".") + "/transvormos";
}

std::string Transvormos(const std::string& arguments, int* status) {
  return Run("LC_ALL=es_ES.UTF-8 " + TransvormosProgram() + " " + arguments, status);
}
#endif

std::filesystem::path DataDir() { return TRANSVORMOS_TEST_DATA; }

}  // namespace tv::test
