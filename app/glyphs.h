// The pictures of the program, drawn rather than loaded, so they look the
// same everywhere and at every size: the buttons' glyphs and the
// application icon. The Windows edition's resources are drawn from these
// too (make_icon).
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tv {

// A green check mark, for the "Aceptar" buttons, `size` pixels square.
QPixmap CheckMarkPicture(int size);
// A door with an arrow leaving it, for "&Salir".
QPixmap DoorPicture(int size);
// The application icon: two tables and the arrows between them, drawn for
// 48 by 48 pixels.
QPixmap ApplicationIcon(int size = 48);

// The glyphs as the buttons take them, for every scale of the screen.
QIcon CheckMarkGlyph();
QIcon CloseGlyph();

}  // namespace tv
