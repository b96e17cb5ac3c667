#include "keyboard/core/face_design.h"

#include <algorithm>

#include "keyboard/core/window_geometry.h"

namespace vantrel {
namespace {

constexpr int kBandCount = 8;
constexpr int kBandHeights[kBandCount] = {4, 5, 5, 4, 4, 3, 3, 4};
constexpr int kTallFaceHeight = 34;  // its fourth band is one row taller
constexpr std::uint8_t kTopGrey = 92;
constexpr std::uint8_t kBandStep = 8;
constexpr int kEdgeRows = 1;

}  // namespace

int DetailPixels(int dpi) { return std::max(1, ScaleLength(1, dpi)); }

std::vector<Strip> NormalFaceStrips(int designHeight, int dpi) {
    std::vector<Strip> strips;
    const int bandsEnd = designHeight - kEdgeRows;  // the bands stop where the dark edge starts
    int designTop = 0;
    for (int i = 0; i < kBandCount && designTop < bandsEnd; ++i) {
        int height = kBandHeights[i] + (i == 3 && designHeight >= kTallFaceHeight ? 1 : 0);
        // The last band fills what is left above the edge, or is cut short by it.
        const int designBottom = i == kBandCount - 1 ? bandsEnd : std::min(designTop + height, bandsEnd);
        const auto grey = static_cast<std::uint8_t>(kTopGrey - kBandStep * i);
        const int top = ScaleLength(designTop, dpi);
        strips.push_back({top, ScaleLength(designBottom, dpi) - top, {grey, grey, grey}});
        designTop = designBottom;
    }
    const int edgeTop = ScaleLength(bandsEnd, dpi);
    strips.push_back({edgeTop, ScaleLength(designHeight, dpi) - edgeTop, kNearBlack});
    return strips;
}

}  // namespace vantrel
