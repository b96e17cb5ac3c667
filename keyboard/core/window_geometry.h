// Sizes of the keyboard window. The window is laid out in twips (15 to the pixel at 96 DPI);
// the key table gives pixels at 96 DPI. Everything scales by DPI / 96.
#pragma once

#include "keyboard/core/key_table.h"

namespace vantrel {

inline constexpr int kDesignDpi = 96;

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

// The client area the layout was drawn for, at 96 DPI: what the outer size of 502 x 713 (the
// edit pane's left and width plus 200 twips across, the bottom row's bottom plus 500 twips down)
// leaves inside the classic fixed frame of 3 pixels and a 19-pixel caption. The window is sized
// from it, whatever frame the system draws around it.
inline constexpr PixelSize kLayoutClientSize{496, 688};

// The client size at `dpi`.
PixelSize LayoutClientSize(int dpi);

struct PixelPoint {
    int x = 0, y = 0;
    friend constexpr bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Where a window of `size` opens on `workArea`: centred; a window that does not fit at the
// area's top-left, so that its caption stays within reach.
PixelPoint OpeningPlace(const PixelRect& workArea, const PixelSize& size);

}  // namespace vantrel
