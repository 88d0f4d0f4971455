#include "program.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <memory>

namespace tv::platform {
namespace {

std::string ToUtf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating null
  return utf8;
}

}  // namespace

ProgramArguments::ProgramArguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<wchar_t*, decltype(&::LocalFree)> wide(
      ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
  if (wide) {
    for (int i = 0; i < count; ++i) texts_.push_back(ToUtf8(wide.get()[i]));
  } else {
    texts_.assign(argv, argv + argc);
  }
  for (std::string& text : texts_) pointers_.push_back(text.data());
}

void UseUtf8Console() {
  // The code page is the console's, which outlives the program: the one it
  // had comes back when the program ends.
  static const struct Restore {
    UINT previous = ::GetConsoleOutputCP();
    ~Restore() {
      if (previous != 0) ::SetConsoleOutputCP(previous);
    }
  } restore;
  ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace tv::platform
