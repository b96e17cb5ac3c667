#include "common/core/twips.h"

#include <cstdint>

namespace vantrel {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kHundredthsPtPerInch = 7200;

// Rounded to nearest, halves away from zero, as MulDiv does.
int MulDivRounded(int value, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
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
