// Libraries that the program loads while it runs, and the entry points it
// looks up in them.
#pragma once

#include <filesystem>

namespace tv::platform {

class SharedLibrary {
 public:
  // Loads `file`: a full path, or a bare name that the system looks for
  // where it looks for libraries (on Windows the program's own folder first,
  // then the system's). A library that is missing or does not load leaves
  // the object empty; nothing is reported.
  explicit SharedLibrary(const std::filesystem::path& file);
  // Unloads the library.
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }

  // The entry point `name` as a function of type `Function`, or nullptr when
  // the library is empty or has no such entry point. The caller vouches for
  // the type.
  template <typename Function>
  Function* Entry(const char* name) const {
    return reinterpret_cast<Function*>(Address(name));
  }

 private:
  void* Address(const char* name) const;

  void* handle_ = nullptr;
};

}  // namespace tv::platform
