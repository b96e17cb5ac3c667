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

}  // namespace

int TwipsToPixels(int twips, int dpi) { return MulDivRounded(twips, dpi, kTwipsPerInch); }

PixelBox ToPixels(const TwipsRect& rect, int dpi) {
    const int x = TwipsToPixels(rect.left, dpi);
    const int y = TwipsToPixels(rect.top, dpi);
    return {x, y, TwipsToPixels(rect.left + rect.width, dpi) - x, TwipsToPixels(rect.top + rect.height, dpi) - y};
}

int FontHeightPixels(int hundredthsPt, int dpi) { return MulDivRounded(hundredthsPt, dpi, kHundredthsPtPerInch); }

}  // namespace vantrel
