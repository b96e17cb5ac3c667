#include "keyboard/core/window_geometry.h"

#include <cstdint>

namespace vantrel {
namespace {

constexpr int kTwipsPerPixel = kTwipsPerInch / kDesignDpi;
constexpr int kRightMarginTwips = 200;
constexpr int kBottomMarginTwips = 500;

// Rounded to nearest, halves away from zero, as MulDiv does.
int Scale(int value, int dpi) {
    const std::int64_t scaled = static_cast<std::int64_t>(value) * dpi;
    const std::int64_t half = kDesignDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi : (scaled - half) / kDesignDpi);
}

int TwipsToPixelsDown(int twips, int dpi) {
    return static_cast<int>(static_cast<std::int64_t>(twips) * dpi / kTwipsPerInch);
}

}  // namespace

int ScaleLength(int pixels, int dpi) { return Scale(pixels, dpi); }

PixelRect ScaleRect(const PixelRect& rect, int dpi) {
    const int left = Scale(rect.x, dpi);
    const int top = Scale(rect.y, dpi);
    return {left, top, Scale(rect.Right(), dpi) - left, Scale(rect.Bottom(), dpi) - top};
}

PixelSize OuterWindowSize(int dpi) {
    const KeyEntry& bottomLeft = *FindKey("R7C1");
    const int widthTwips = (kEditPaneRect.x + kEditPaneRect.width) * kTwipsPerPixel + kRightMarginTwips;
    const int heightTwips = bottomLeft.rect.Bottom() * kTwipsPerPixel + kBottomMarginTwips;
    return {TwipsToPixelsDown(widthTwips, dpi), TwipsToPixelsDown(heightTwips, dpi)};
}

}  // namespace vantrel
