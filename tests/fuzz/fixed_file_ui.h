// The user interface of the fuzz targets that run a whole direction: the
// open dialog answers with a fixed file, and nothing is shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "user_interface.h"

namespace tv::fuzz {

class FixedFileUi : public UserInterface {
 public:
  explicit FixedFileUi(std::string file) : file_(std::move(file)) {}
  std::optional<std::string> PickXmlFile(std::string_view) override { return file_; }
  void ShowMessage(std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void CloseMainWindow() override {}

 private:
  std::string file_;
};

}  // namespace tv::fuzz
