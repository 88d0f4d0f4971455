// Where the open dialog first opens in a session: in the folder of the last
// file picked in an earlier session, which the program keeps in the user's
// configuration folder; else in the user's documents folder; else at home.
// This only chooses where the dialog starts: no file is chosen by it.
#pragma once

#include <filesystem>

namespace tv {

class RememberedFolder {
 public:
  // `store` is the file that keeps the folder.
  explicit RememberedFolder(std::filesystem::path store) : store_(std::move(store)) {}

  // The kept folder while it exists, else `documents` when it exists, else
  // `home`.
  std::filesystem::path StartFolder(const std::filesystem::path& documents,
                                    const std::filesystem::path& home) const;

  // Keeps the folder of `pickedFile` for later sessions. A store that cannot
  // be written (a read-only home) is passed over in silence: nothing the user
  // asked for has failed, and the next session starts in the documents.
  void Remember(const std::filesystem::path& pickedFile) const;

 private:
  std::filesystem::path store_;
};

// The store's usual place: "TransVormosSigad/carpeta-xml" in
// $XDG_CONFIG_HOME, or in ~/.config when that is not set; empty, so that
// nothing is kept, when neither is known.
std::filesystem::path UsualFolderStore();

}  // namespace tv
