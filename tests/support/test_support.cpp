#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tv::test {

SpanishNumbers::SpanishNumbers() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
  if (!std::setlocale(LC_NUMERIC, "es_ES.UTF-8"))
    ADD_FAILURE() << "the es_ES.UTF-8 locale must be installed";
}

SpanishNumbers::~SpanishNumbers() { std::setlocale(LC_NUMERIC, saved_.c_str()); }

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "transvormos-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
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

std::string Run(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("popen failed: " + command);
  std::array<char, 4096> buffer;
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

std::string Transvormos(const std::string& arguments, int* status) {
  const char* bin = std::getenv("TRANSVORMOS_BIN");
  return Run("LC_ALL=es_ES.UTF-8 " + std::string(bin ? bin : ".") + "/transvormos " + arguments,
             status);
}

std::filesystem::path DataDir() { return TRANSVORMOS_TEST_DATA; }

}  // namespace tv::test
