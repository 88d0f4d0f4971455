#include "win32_user_interface.h"

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "message_box.h"
#include "utf8_path.h"

namespace tv {
namespace {

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* folder = nullptr;
  std::filesystem::path found;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &folder))) found = folder;
  ::CoTaskMemFree(folder);
  return found;
}

}  // namespace

std::optional<std::string> Win32UserInterface::PickXmlFile(std::string_view instruction) {
  if (!instruction.empty()) ShowMessage(instruction, {});
  if (silent_) return std::nullopt;
  // Room for the longest path Windows allows.
  std::wstring file(32768, L'\0');
  std::wstring startFolder;
  if (const auto& last = folders_.LastPicked()) {
    file.replace(0, last->native().size(), last->native());
  } else {
    startFolder =
        folders_.StartFolder(KnownFolder(FOLDERID_Documents), KnownFolder(FOLDERID_Profile))
            .native();
  }
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_();
  dialog.lpstrFilter = L"*.xml\0*.xml\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
  dialog.lpstrTitle = L"Archivo XML";
  dialog.lpstrDefExt = L"xml";
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
  if (!::GetOpenFileNameW(&dialog) || silent_) return std::nullopt;
  const std::filesystem::path picked(file.c_str());
  folders_.Remember(picked);
  return platform::Utf8(picked);
}

void Win32UserInterface::ShowMessage(std::string_view message, std::string_view details) {
  if (silent_) return;
  if (details.empty()) {
    ShowMessageBox(owner_(), message, false);
  } else {
    ShowMessageBoxWithDetails(owner_(), message, details);
  }
}

void Win32UserInterface::SetWaitCursor(bool on) {
  waiting_ = on;
  ::SetCursor(::LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

void Win32UserInterface::CloseMainWindow() {
  if (!silent_) closeWindow_();
}

}  // namespace tv
