#include "remembered_folder.h"

#include <gtest/gtest.h>

#include "file_system.h"
#include "test_support.h"
#include "utf8_path.h"

namespace tv {
namespace {

TEST(RememberedFolderTest, StartsInTheLastFoldersPlaceElseDocumentsElseHome) {
  const test::TempDir dir;
  const auto documents = dir / "Documentos", home = dir / "casa", picked = dir / "sigad";
  for (const auto& folder : {documents, home, picked}) std::filesystem::create_directory(folder);
  RememberedFolder folders(dir / "config" / "TransVormosSigad" / "carpeta-xml");

  EXPECT_EQ(folders.StartFolder(documents, home), documents) << "nothing kept yet";
  EXPECT_EQ(folders.StartFolder(dir / "no-existe", home), home);
  EXPECT_FALSE(folders.LastPicked());
  folders.Remember(picked / "centro.xml");
  EXPECT_EQ(folders.LastPicked(), picked / "centro.xml") << "the rest of the session";
  EXPECT_EQ(RememberedFolder(dir / "config" / "TransVormosSigad" / "carpeta-xml")
                .StartFolder(documents, home),
            picked)
      << "a later session";
  std::filesystem::remove(picked);
  EXPECT_EQ(folders.StartFolder(documents, home), documents) << "the kept folder is gone";

  // A store that cannot be written keeps nothing and says nothing.
  test::WriteFile(dir / "archivo", "");
  RememberedFolder blocked(dir / "archivo" / "carpeta-xml");
  EXPECT_NO_THROW(blocked.Remember(home / "x.xml"));
  EXPECT_EQ(blocked.StartFolder(documents, home), documents);
}

TEST(RememberedFolderTest, KeepsFolderNamesOutsideTheAnsiCodePage) {
  const test::TempDir dir;
  const auto picked = dir.path() / platform::PathFromUtf8("Año 2026 €");
  std::filesystem::create_directory(picked);
  RememberedFolder(dir / "carpeta-xml").Remember(picked / "centro.xml");
  EXPECT_EQ(RememberedFolder(dir / "carpeta-xml").StartFolder(dir / "no", dir / "no"), picked);
  EXPECT_EQ(test::ReadFile(dir / "carpeta-xml"), platform::Utf8(picked) + "\n");
}

TEST(RememberedFolderTest, StoreLivesInTheUsersConfigurationFolder) {
  EXPECT_EQ(UsualFolderStore(),
            platform::UserConfigurationDirectory() / "TransVormosSigad" / "carpeta-xml");
#ifndef _WIN32
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = config ? config : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/configuracion", 1);
  EXPECT_EQ(UsualFolderStore(), "/tmp/configuracion/TransVormosSigad/carpeta-xml");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UsualFolderStore(),
            std::filesystem::path(std::getenv("HOME")) / ".config/TransVormosSigad/carpeta-xml");
  if (config) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
#endif
}

}  // namespace
}  // namespace tv
