#include "keyboard/core/window_geometry.h"

#include <cstdint>

namespace vantrel {
namespace {

// Rounded to nearest, halves away from zero, as MulDiv does.
int Scale(int value, int dpi) {
    const std::int64_t scaled = static_cast<std::int64_t>(value) * dpi;
    const std::int64_t half = kDesignDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi : (scaled - half) / kDesignDpi);
}

}  // namespace

int ScaleLength(int pixels, int dpi) { return Scale(pixels, dpi); }

PixelRect ScaleRect(const PixelRect& rect, int dpi) {
    const int left = Scale(rect.x, dpi);
    const int top = Scale(rect.y, dpi);
    return {left, top, Scale(rect.Right(), dpi) - left, Scale(rect.Bottom(), dpi) - top};
}

PixelSize LayoutClientSize(int dpi) {
    return {Scale(kLayoutClientSize.width, dpi), Scale(kLayoutClientSize.height, dpi)};
}

PixelPoint OpeningPlace(const PixelRect& workArea, const PixelSize& size) {
    if (size.width > workArea.width || size.height > workArea.height) return {workArea.x, workArea.y};
    return {workArea.x + (workArea.width - size.width) / 2, workArea.y + (workArea.height - size.height) / 2};
}

}  // namespace vantrel
