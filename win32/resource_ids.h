// The numbers of the program's resources, shared by the resource script
// and the code that loads them.
#pragma once

#define IDI_APPLICATION_ICON 1  // the application icon, first: Explorer shows it
#define IDI_CHECK_MARK 101      // the glyph of the "Aceptar" buttons
#define IDI_DOOR 102            // the glyph of "&Salir"
