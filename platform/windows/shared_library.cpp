#include "shared_library.h"

#include <windows.h>

namespace tv::platform {

SharedLibrary::SharedLibrary(const std::filesystem::path& file)
    : handle_(::LoadLibraryW(file.c_str())) {}

SharedLibrary::~SharedLibrary() {
  if (handle_) ::FreeLibrary(static_cast<HMODULE>(handle_));
}

void* SharedLibrary::Address(const char* name) const {
  return handle_ ? reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name))
                 : nullptr;
}

}  // namespace tv::platform
