// The uninstall window's layout, in twips (1/1440 inch), and its conversion to pixels.
#pragma once

namespace vantrel {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(const PixelBox&, const PixelBox&) = default;
};

inline constexpr int kUninstallClientWidthTwips = 5310;
inline constexpr int kUninstallClientHeightTwips = 1215;

inline constexpr TwipsRect kCmdDeleteRect{480, 360, 4335, 495};
// The folder box and the status label lie below the client area: only the button shows.
inline constexpr TwipsRect kTxtDirRect{1680, 3720, 5775, 285};
inline constexpr TwipsRect kLblStatusRect{1320, 2760, 5415, 375};

// The button's font: MS Sans Serif 9.75 pt bold, in hundredths of a point.
inline constexpr wchar_t kCmdDeleteFontFace[] = L"MS Sans Serif";
inline constexpr int kCmdDeleteFontHundredthsPt = 975;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour for the button's caption on its face: the system's button-text colour, unless
// the face is of much the same brightness (title-bar text is black in many colour schemes,
// as button text is), then black or white, whichever stands out.
Rgb ReadableCaptionColour(const Rgb& face, const Rgb& buttonText);

// Twips to pixels at `dpi`, to the nearest pixel.
int TwipsToPixels(int twips, int dpi);
// Edges are converted, so that neighbours keep meeting where they met.
PixelBox ToPixels(const TwipsRect& rect, int dpi);
// A font size as a character height in pixels at `dpi` (what a font's height asks for,
// negated).
int FontHeightPixels(int hundredthsPt, int dpi);

}  // namespace vantrel
