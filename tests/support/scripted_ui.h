// A user interface that answers the open dialog from a script and records
// what a run shows.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "user_interface.h"

namespace tv::test {

class ScriptedUi : public UserInterface {
 public:
  std::deque<std::optional<std::string>> answers;  // one per dialog; nothing: cancelled
  std::vector<std::string> shown;                  // instructions and messages, in order
  std::vector<std::string> details;                // the details of each, "" for none
  int closes = 0;
  bool waiting = false;

  std::optional<std::string> PickXmlFile(std::string_view instruction) override {
    if (!instruction.empty()) ShowMessage(instruction, {});
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowMessage(std::string_view message, std::string_view detail) override {
    shown.emplace_back(message);
    details.emplace_back(detail);
  }
  void SetWaitCursor(bool on) override { waiting = on; }
  void CloseMainWindow() override { ++closes; }
};

}  // namespace tv::test
