// What a file object is on every system; each system's file.cpp opens,
// reads, writes and closes it.
#include "file.h"

#include <utility>

namespace tv::platform {

File::~File() { Close(); }

File::File(File&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), writable_(other.writable_) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, kNoHandle);
    writable_ = other.writable_;
  }
  return *this;
}

}  // namespace tv::platform
