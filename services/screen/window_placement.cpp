#include "window_placement.h"

#include <algorithm>
#include <array>

namespace tv {
namespace {

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The free areas of `available` on the four sides of `obstacle`, in the
// order they are preferred when equally roomy: right, left, below, above.
std::array<ScreenRect, 4> AreasAround(ScreenRect obstacle, ScreenRect available) {
  const int right = std::max(obstacle.right(), available.left);
  const int left = std::min(obstacle.left, available.right());
  const int below = std::max(obstacle.bottom(), available.top);
  const int above = std::min(obstacle.top, available.bottom());
  return {{
      {right, available.top, std::max(0, available.right() - right), available.height},
      {available.left, available.top, std::max(0, left - available.left), available.height},
      {available.left, below, available.width, std::max(0, available.bottom() - below)},
      {available.left, available.top, available.width, std::max(0, above - available.top)},
  }};
}

// The window placed in `area`, on the side of it that touches `owner`,
// level with the owner where the area allows; nothing (zero size) when the
// area does not hold `minimum`.
ScreenRect PlaceIn(ScreenRect area, int side, ScreenRect owner, ScreenSize preferred,
                   ScreenSize minimum) {
  if (area.width < minimum.width || area.height < minimum.height) return {};
  const int width = std::min(preferred.width, area.width);
  const int height = std::min(preferred.height, area.height);
  const int left = side == 0   ? area.left
                   : side == 1 ? area.right() - width
                               : Clamp(owner.left, area.left, area.right() - width);
  const int top = side == 2   ? area.top
                  : side == 3 ? area.bottom() - height
                              : Clamp(owner.top, area.top, area.bottom() - height);
  return {left, top, width, height};
}

// The roomiest placement around `obstacle`; zero size when none holds
// `minimum`.
ScreenRect RoomiestAround(ScreenRect obstacle, ScreenRect owner, ScreenRect available,
                          ScreenSize preferred, ScreenSize minimum) {
  ScreenRect best;
  const std::array<ScreenRect, 4> areas = AreasAround(obstacle, available);
  for (int side = 0; side < 4; ++side) {
    const ScreenRect placed = PlaceIn(areas[side], side, owner, preferred, minimum);
    if (placed.width * placed.height > best.width * best.height) best = placed;
  }
  return best;
}

}  // namespace

int ScaledToDpi(int value, int dpi) {
  const long long scaled = static_cast<long long>(value) * dpi;
  return static_cast<int>(scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96));
}

ScreenRect ScaledToDpi(ScreenRect design, int dpi) {
  const int left = ScaledToDpi(design.left, dpi), top = ScaledToDpi(design.top, dpi);
  return {left, top, ScaledToDpi(design.right(), dpi) - left,
          ScaledToDpi(design.bottom(), dpi) - top};
}

int CaptionedWidth(int captionText) {
  constexpr int kIcon = 32, kButtons = 3 * 32, kPadding = 24;
  return captionText + kIcon + kButtons + kPadding;
}

ScreenRect FitInside(ScreenRect window, ScreenRect available) {
  window.left = std::max(available.left, std::min(window.left, available.right() - window.width));
  window.top = std::max(available.top, std::min(window.top, available.bottom() - window.height));
  return window;
}

ScreenRect PlaceBeside(ScreenRect owner, ScreenRect keepClear, ScreenRect available,
                       ScreenSize preferred, ScreenSize minimum) {
  for (const ScreenRect obstacle : {owner, keepClear}) {
    const ScreenRect placed = RoomiestAround(obstacle, owner, available, preferred, minimum);
    if (placed.width > 0) return placed;
  }
  return FitInside({owner.left, owner.top, std::min(preferred.width, available.width),
                    std::min(preferred.height, available.height)},
                   available);
}

}  // namespace tv
