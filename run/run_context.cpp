#include "run_context.h"

#include "utf8_path.h"

namespace tv {

bool IsExistingFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(platform::PathFromUtf8(path), ec);
}

RunOutcome InputMissing(RunContext& context, UserInterface& ui, run::Message message) {
  ui.ShowMessage(run::MessageText(message));
  if (context.program.hostedMode) {
    context.program.resultCode = -1;
    ui.CloseMainWindow();
  }
  return RunOutcome::InputMissing;
}

RunOutcome Completed(RunContext& context, UserInterface& ui) {
  context.program.resultCode = 1;
  ui.ShowMessage(run::MessageText(run::Message::Finished));
  if (context.program.hostedMode) ui.CloseMainWindow();
  return RunOutcome::Completed;
}

}  // namespace tv
