// The fonts of the program's windows: the main window's, which its message
// boxes share, and the one of the panels' captions.
#pragma once

#include <QFont>

namespace tv {

// MS Sans Serif where it exists; elsewhere the free fonts closest to it. At
// 11 pixels, the window's own font.
QFont SansSerif(int pixels, bool bold);

// Arial, or Liberation Sans, its metric-compatible free twin.
QFont Arial(int pixels, bool bold);

}  // namespace tv
