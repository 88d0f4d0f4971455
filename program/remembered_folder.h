// Where the open dialog OpenDialogXML starts, in either direction: at the
// file picked last in this session; before the first pick, in the folder of
// the last file picked in an earlier session, which the program keeps in the
// user's configuration folder; else in the user's documents folder; else at
// home. This only chooses where the dialog starts: no file is chosen by it,
// and XmlFilePath stays as the runs leave it.
#pragma once

#include <filesystem>
#include <optional>

namespace tv {

class RememberedFolder {
 public:
  // `store` is the file that keeps the folder between sessions.
  explicit RememberedFolder(std::filesystem::path store) : store_(std::move(store)) {}

  // The file picked last in this session, for the dialog to open at.
  const std::optional<std::filesystem::path>& LastPicked() const { return lastPicked_; }

  // Before any pick: the kept folder while it exists, else `documents` when
  // it exists, else `home`.
  std::filesystem::path StartFolder(const std::filesystem::path& documents,
                                    const std::filesystem::path& home) const;

  // Keeps `pickedFile` for the rest of the session and its folder for later
  // sessions. A store that cannot be written (a read-only home) is passed
  // over in silence: nothing the user asked for has failed, and the next
  // session starts in the documents.
  void Remember(const std::filesystem::path& pickedFile);

 private:
  std::filesystem::path store_;
  std::optional<std::filesystem::path> lastPicked_;
};

// The store's usual place: "TransVormosSigad/carpeta-xml" in the user's
// configuration folder; empty, so that nothing is kept, when the system
// names none.
std::filesystem::path UsualFolderStore();

}  // namespace tv
