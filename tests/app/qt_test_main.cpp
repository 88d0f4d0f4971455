// The main of the window tests: a QApplication on the offscreen platform,
// so no display is needed.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "spanish_texts.h"
#include "test_support.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A home and configuration folder of the tests' own, removed at the end:
  // what Qt's open dialog keeps in QtProject.conf (the folder it was last in,
  // its history, its places and its columns) and the folder the program
  // remembers are the user's, and would change what the dialogs show; nor
  // may the tests change them for the user.
  const tv::test::TempDir home;
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  QApplication application(argc, argv);
  // Qt's own texts in Spanish, as the program has them.
  tv::InstallSpanishTexts(application);
  std::setlocale(LC_ALL, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
