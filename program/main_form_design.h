// The design of the main window MForm, which every face builds its widgets
// from: sizes in pixels at 96 dots per inch (a face scales them to its
// screen), positions left and top in the parent's client area, colours as
// RGB, texts in UTF-8.
//
//   0,0 +---------------------------+ +----------------------------+
//       | Draw3D2: SIGAD to         | | Draw3D3: timetable to      |
//       | timetable, Label3,        | | SIGAD, Label4, BImportar   |
//       | BExportar                 | |                            |
//  0,168+---------------------------+-+----------------------------+
//       | Draw3D1, the strip: Button1 ("F1 Ayuda"), BClose         |
//       | ("&Salir"), Label1 (the version, in red)                 |
//       +----------------------------------------------------------+ 632x266
//
// The two direction panels lie over the strip's top pixel row, and above it
// in the stacking order, which matters in hosted mode: a panel that fills
// the window covers the strip.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "startup.h"

namespace tv::design {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The window's components, under the names the program has always used.
enum class Component {
  MForm,  // the window itself
  Draw3D1,
  Draw3D2,
  Draw3D3,
  Label1,
  Label3,
  Label4,
  BExportar,
  BImportar,
  BClose,
  Button1,
};
std::string_view NameOf(Component component);
// The number a face gives the component among its window's controls (on
// Windows, its control id): 1 for Draw3D1 and counting up in the order
// above; 0 for the window itself.
int ControlId(Component component);

enum class Typeface {
  SansSerif,  // MS Sans Serif, the window's own
  Arial,
};

struct Font {
  Typeface typeface = Typeface::SansSerif;
  int pixels = 11;  // the height of its characters, 8 point at 96 dpi
  bool bold = false;
};

// The pictures on the buttons.
enum class Glyph {
  None,
  CheckMark,  // a green check mark, for "Aceptar"
  Door,       // a door with an arrow leaving it, for "&Salir"
};

inline constexpr std::string_view kCaption = "Exportar e importar datos entre Vormelan y SIGAD";
inline constexpr int kClientWidth = 632;
inline constexpr int kClientHeight = 266;
// Stand-alone, the window's outer top-left corner opens here, when the
// screen has room for it.
inline constexpr int kStandAloneLeft = 194;
inline constexpr int kStandAloneTop = 167;
// The window's font, which its message boxes share.
inline constexpr Font kWindowFont{Typeface::SansSerif, 11, false};
// The help context of the window, its panels and its buttons: F1 anywhere
// in the window asks for it.
inline constexpr int kHelpContext = 3;

// A panel painted with a vertical three-colour gradient: one colour at the
// top edge, one halfway down, one at the bottom edge, blending linearly.
struct PanelDesign {
  Component name;
  Rect place;
  Rgb top, middle, bottom;
};

// In stacking order, the topmost first.
inline constexpr PanelDesign kPanels[] = {
    {Component::Draw3D2, {0, 0, 315, 169}, {255, 238, 221}, {255, 255, 255}, {249, 211, 125}},
    {Component::Draw3D3, {316, 0, 317, 169}, {255, 238, 221}, {255, 255, 255}, {249, 211, 125}},
    {Component::Draw3D1, {0, 168, 633, 97}, {204, 216, 230}, {207, 242, 254}, {194, 205, 254}},
};

// A label with a transparent background, so that the gradient shows
// through it; its text starts at its top-left corner.
struct LabelDesign {
  Component name;
  Component panel;
  Rect place;
  std::string_view text;
  Font font;
  std::optional<Rgb> colour;  // none: the system's window-text colour
  bool wordWrap;
};

inline constexpr LabelDesign kLabels[] = {
    {Component::Label3,
     Component::Draw3D2,
     {24, 24, 265, 57},
     "Transformar datos desde SIGAD hacia Vormelan ",
     {Typeface::Arial, 16, true},
     std::nullopt,
     true},
    {Component::Label4,
     Component::Draw3D3,
     {8, 24, 305, 57},
     "Transformar datos desde Vormelan hacia SIGAD",
     {Typeface::Arial, 16, true},
     std::nullopt,
     true},
    {Component::Label1,
     Component::Draw3D1,
     {8, 72, 225, 13},
     "TransVormelanSIGAD para QV31 V-1.0",
     {Typeface::SansSerif, 11, true},
     Rgb{255, 0, 0},
     false},
};

// A push button in the window's font; "&" marks the access key.
struct ButtonDesign {
  Component name;
  Component panel;
  Rect place;
  std::string_view text;
  Glyph glyph;
};

// In tab order: the strip's buttons first, then the panels from left to
// right.
inline constexpr ButtonDesign kButtons[] = {
    {Component::BClose, Component::Draw3D1, {256, 32, 89, 25}, "&Salir", Glyph::Door},
    {Component::Button1, Component::Draw3D1, {48, 40, 75, 25}, "F1 Ayuda", Glyph::None},
    {Component::BExportar, Component::Draw3D2, {96, 120, 89, 25}, "Aceptar", Glyph::CheckMark},
    {Component::BImportar, Component::Draw3D3, {96, 120, 89, 25}, "Aceptar", Glyph::CheckMark},
};

// The panel of a hosted start's direction, which then fills the window.
Component PanelOf(Startup::Panel direction);
// The panel that a hosted start's direction hides.
Component OtherPanelOf(Startup::Panel direction);

// Whether F1 on the component asks for kHelpContext: the window, its
// panels and its buttons; the labels take no focus and carry none.
bool CarriesHelpContext(Component component);

}  // namespace tv::design
