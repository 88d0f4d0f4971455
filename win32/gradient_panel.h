// The panels of the main window: each painted with its design's vertical
// three-colour gradient through GradientFill, off-screen first so that it
// never flickers. The panel's labels show the gradient through their
// background, in their design's colour; the clicks of its buttons go on to
// the main window.
#pragma once

#include <windows.h>

#include "main_form_design.h"

namespace tv {

// Creates the panel of `design` as a child of `parent`, with the design's
// control id; its place is set by the window's layout.
HWND CreateGradientPanel(HINSTANCE instance, HWND parent, const design::PanelDesign& design);

}  // namespace tv
