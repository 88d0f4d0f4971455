#include "shared_library.h"

#include <windows.h>

namespace tv::platform {

// The system takes a path with its own separators only.
SharedLibrary::SharedLibrary(const std::filesystem::path& file)
    : handle_(::LoadLibraryW(std::filesystem::path(file).make_preferred().c_str())) {}

SharedLibrary::~SharedLibrary() {
  if (handle_) ::FreeLibrary(static_cast<HMODULE>(handle_));
}

void* SharedLibrary::Address(const char* name) const {
  return handle_ ? reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name))
                 : nullptr;
}

}  // namespace tv::platform
