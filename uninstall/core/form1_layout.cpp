#include "uninstall/core/form1_layout.h"

#include <cstdint>

namespace vantrel {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kHundredthsPtPerInch = 7200;

// Rounded to nearest, halves away from zero, as MulDiv does; lengths here are never negative.
int MulDivRounded(int value, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    return static_cast<int>((product + denominator / 2) / denominator);
}

// Perceived brightness, 0 to 255.
int Brightness(const Rgb& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

}  // namespace

Rgb ReadableCaptionColour(const Rgb& face, const Rgb& buttonText) {
    constexpr int kLeastDifference = 100;
    const int faceBrightness = Brightness(face);
    const int difference = Brightness(buttonText) - faceBrightness;
    if (difference >= kLeastDifference || difference <= -kLeastDifference) return buttonText;
    return faceBrightness < 128 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
}

int TwipsToPixels(int twips, int dpi) { return MulDivRounded(twips, dpi, kTwipsPerInch); }

PixelBox ToPixels(const TwipsRect& rect, int dpi) {
    const int x = TwipsToPixels(rect.left, dpi);
    const int y = TwipsToPixels(rect.top, dpi);
    return {x, y, TwipsToPixels(rect.left + rect.width, dpi) - x, TwipsToPixels(rect.top + rect.height, dpi) - y};
}

int FontHeightPixels(int hundredthsPt, int dpi) { return MulDivRounded(hundredthsPt, dpi, kHundredthsPtPerInch); }

}  // namespace vantrel
