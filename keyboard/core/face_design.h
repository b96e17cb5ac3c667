// How a key face is drawn, in terms that do not depend on a drawing API: the grey bands of the
// normal faces, the dark lower edge, corners and colours. Drawn at the window's DPI, never
// stretched from a 96-DPI picture.
#pragma once

#include <cstdint>
#include <vector>

namespace vantrel {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWindowBackground{64, 64, 64};
inline constexpr Rgb kNearBlack{4, 4, 4};
inline constexpr Rgb kLegendColour{252, 252, 252};
inline constexpr Rgb kPressedFill{128, 128, 128};
inline constexpr Rgb kPressedFrame{192, 192, 192};

// A horizontal strip of a face, in device pixels from the face's top.
struct Strip {
    int top = 0, height = 0;
    Rgb colour;
};

// The background of a normal, small or Polish small face of the given height at 96 DPI (32, 33
// or 34), at `dpi`: eight grey bands from (92,92,92) down to (36,36,36), then the near-black
// lower edge. The strips are contiguous and cover the face's whole scaled height.
std::vector<Strip> NormalFaceStrips(int designHeight, int dpi);

// Side of the near-black corner squares, and the pressed face's frame width, at `dpi`.
int DetailPixels(int dpi);

}  // namespace vantrel
