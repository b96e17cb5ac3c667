// The uninstall window's layout, in twips (1/1440 inch).
#pragma once

#include "common/core/twips.h"

namespace vantrel {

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

}  // namespace vantrel
