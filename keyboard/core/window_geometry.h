// Sizes of the keyboard window. The window is laid out in twips (15 to the pixel at 96 DPI);
// the key table gives pixels at 96 DPI. Everything scales by DPI / 96.
#pragma once

#include "keyboard/core/key_table.h"

namespace vantrel {

inline constexpr int kDesignDpi = 96;
inline constexpr int kTwipsPerInch = 1440;

struct PixelSize {
    int width = 0, height = 0;
    friend constexpr bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The edit pane Text1, at 96 DPI.
inline constexpr PixelRect kEditPaneRect{8, 8, 481, 393};
// Its font, Times New Roman 15.75 pt, in twentieths of a point.
inline constexpr int kEditPaneFontTwips = 315;

// A length or a rectangle at 96 DPI, at another DPI. Rectangles scale by their edges so that
// neighbours keep meeting where they met.
int ScaleLength(int pixels, int dpi);
PixelRect ScaleRect(const PixelRect& rect, int dpi);

// The window's outer size, frame and title bar included: the edit pane's left and width plus
// 200 twips across; the bottom row's top and height plus 500 twips down; rounded down.
PixelSize OuterWindowSize(int dpi);

}  // namespace vantrel
