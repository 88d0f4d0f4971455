// Where the program's windows go on the screen, worked out from rectangles
// alone, in the window system's logical coordinates (Qt's device-independent
// pixels), so that the answer holds at any scale factor. Every rectangle is
// a window's frame: its border and caption bar included.
#pragma once

namespace tv {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }   // the first column past it
  int bottom() const { return top + height; }  // the first row past it
  bool operator==(const ScreenRect&) const = default;
};

// `window` moved by the least amount that puts it wholly inside `available`
// (the screen without its panels). A window larger than the area keeps its
// top-left corner inside it, so that its caption can still be reached.
ScreenRect FitInside(ScreenRect window, ScreenRect available);

// The place and size of a window that opens beside `owner` without covering
// `keepClear` (the part of the owner that must stay usable, its buttons), on
// the screen area `available`. It takes the roomiest of the four free areas
// left of, right of, above and below the owner itself, else, when none of
// them holds `minimum`, of those around `keepClear`; there it gets
// `preferred` or as much of it as the area holds, next to the owner. When no
// area holds `minimum` either, the window gets `preferred`, cut to the
// screen, over the owner's top-left corner.
ScreenRect PlaceBeside(ScreenRect owner, ScreenRect keepClear, ScreenRect available,
                       ScreenSize preferred, ScreenSize minimum);

// `value`, a length at 96 dots per inch, at `dpi` dots per inch: rounded to
// the nearest pixel, halves away from zero.
int ScaledToDpi(int value, int dpi);

// `design`, a rectangle at 96 dots per inch, at `dpi`: its edges are
// scaled, not its size, so that rectangles that meet at 96 dpi meet at any
// other.
ScreenRect ScaledToDpi(ScreenRect design, int dpi);

// The least width of a window whose caption bar is to show a caption
// `captionText` pixels wide in full: the text, and beside it the window
// system's icon and its three caption buttons, as large as they come.
int CaptionedWidth(int captionText);

}  // namespace tv
