#include "window_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace tv {

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

TEST(WindowPlacementTest, FitInsideMovesTheWindowOnlyAsFarAsTheScreenNeeds) {
  const ScreenRect screen{0, 0, 1024, 768};
  const ScreenRect cases[][3] = {
      // window, area, expected
      {{194, 167, 640, 298}, screen, {194, 167, 640, 298}},
      // 1280x1024 at a scale factor of 2: a 640x512 logical screen.
      {{194, 167, 640, 298}, {0, 0, 640, 512}, {0, 167, 640, 298}},
      {{194, 167, 640, 298}, {0, 0, 800, 400}, {160, 102, 640, 298}},
      {{-50, -10, 300, 200}, screen, {0, 0, 300, 200}},
      // A panel on the left and one at the top take part of the screen.
      {{0, 0, 300, 200}, {64, 30, 960, 738}, {64, 30, 300, 200}},
      // Larger than the area: the top-left corner stays on it.
      {{194, 167, 1300, 900}, screen, {0, 0, 1300, 900}},
  };
  for (const auto& [window, area, expected] : cases) {
    EXPECT_EQ(FitInside(window, area), expected) << window << " in " << area;
  }
}

TEST(WindowPlacementTest, HelpGoesBesideTheOwnerWithoutCoveringItsButtons) {
  const ScreenSize preferred{920, 660}, minimum{480, 320};
  // The main window at its designed place, and its buttons' area.
  const ScreenRect owner{194, 167, 640, 298};
  const ScreenRect buttons{194 + 4 + 48, 167 + 28 + 120, 453, 105};
  struct Case {
    ScreenRect screen;
    ScreenRect expected;
  };
  const Case cases[] = {
      // Room to the right of the whole window.
      {{0, 0, 1920, 1080}, {834, 167, 920, 660}},
      // Only below the buttons: the help covers the window's lower strip.
      {{0, 0, 1024, 768}, {104, 420, 920, 348}},
      // No room anywhere: the preferred size, cut to the screen, at the
      // owner's corner.
      {{0, 0, 700, 500}, {0, 0, 700, 500}},
  };
  for (const auto& c : cases) {
    const ScreenRect placed = PlaceBeside(owner, buttons, c.screen, preferred, minimum);
    EXPECT_EQ(placed, c.expected) << c.screen;
  }
}

TEST(WindowPlacementTest, LengthsAndRectanglesScaleWithTheScreensDpi) {
  const std::tuple<int, int, int> lengths[] = {
      // value at 96 dpi, dpi, expected
      {632, 96, 632}, {632, 144, 948}, {266, 120, 333}, {11, 144, 17},  // 16.5 rounds up
      {1, 72, 1},     {-11, 144, -17}, {0, 192, 0},     {25, 168, 44},  // 43.75
  };
  for (const auto& [value, dpi, expected] : lengths) {
    EXPECT_EQ(ScaledToDpi(value, dpi), expected) << value << " at " << dpi;
  }
  // Edges scale, so the panels keep the column between them and the
  // strip's top row under them.
  const std::pair<ScreenRect, ScreenRect> rects[] = {
      {{0, 0, 315, 169}, {0, 0, 473, 254}},
      {{316, 0, 317, 169}, {474, 0, 476, 254}},
      {{0, 168, 633, 97}, {0, 252, 950, 146}},
      {{0, 0, 632, 266}, {0, 0, 948, 399}},
  };
  for (const auto& [design, expected] : rects) EXPECT_EQ(ScaledToDpi(design, 144), expected);
  EXPECT_EQ(ScaledToDpi(ScreenRect{96, 120, 89, 25}, 144), (ScreenRect{144, 180, 134, 38}));
}

}  // namespace
}  // namespace tv
