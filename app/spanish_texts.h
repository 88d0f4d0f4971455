// Qt's own texts (the open dialog's labels, buttons, columns and file
// kinds) in Spanish, whatever the user's language: Qt's Spanish catalogue,
// and for the few texts it leaves in English, the program's own.
#pragma once

#include <QCoreApplication>

namespace tv {

// Installs both for the life of `application`, and makes Spanish (Spain)
// the language Qt describes things in (the file kinds of the dialog).
void InstallSpanishTexts(QCoreApplication& application);

}  // namespace tv
