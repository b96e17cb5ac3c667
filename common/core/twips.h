// Window layouts written in twips (1/1440 inch; 15 to the pixel at 96 DPI), and their
// conversion to the pixels of a display of any DPI.
#pragma once

namespace vantrel {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Twips to pixels at `dpi`, to the nearest pixel (halves away from zero, as MulDiv rounds).
int TwipsToPixels(int twips, int dpi);
// Edges are converted, so that neighbours keep meeting where they met.
PixelBox ToPixels(const TwipsRect& rect, int dpi);
// A font size, in hundredths of a point, as a character height in pixels at `dpi` (what a
// font's height asks for, negated).
int FontHeightPixels(int hundredthsPt, int dpi);

}  // namespace vantrel
