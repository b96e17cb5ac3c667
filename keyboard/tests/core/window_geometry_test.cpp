#include <gtest/gtest.h>

#include "keyboard/core/face_design.h"
#include "keyboard/core/window_geometry.h"

namespace vantrel {
namespace {

TEST(WindowGeometry, OuterSizeIsTheTwipSumRoundedDown) {
    EXPECT_EQ(OuterWindowSize(96), (PixelSize{502, 713}));
    EXPECT_EQ(OuterWindowSize(144), (PixelSize{753, 1070}));  // 7535 and 10700 twips
    EXPECT_EQ(OuterWindowSize(192), (PixelSize{1004, 1426}));
    EXPECT_EQ(OuterWindowSize(120), (PixelSize{627, 891}));
}

TEST(WindowGeometry, RectanglesScaleByTheirEdges) {
    EXPECT_EQ(ScaleRect({8, 408, 30, 33}, 96), (PixelRect{8, 408, 30, 33}));
    EXPECT_EQ(ScaleRect({8, 408, 30, 33}, 144), (PixelRect{12, 612, 45, 50}));
    EXPECT_EQ(ScaleRect(kEditPaneRect, 144), (PixelRect{12, 12, 722, 590}));
    // Neighbours two pixels apart at 96 DPI never touch or overlap when scaled.
    for (int dpi : {96, 120, 144, 168, 192}) {
        const PixelRect a = ScaleRect({8, 408, 30, 33}, dpi), b = ScaleRect({40, 408, 30, 33}, dpi);
        EXPECT_GT(b.x, a.Right()) << dpi;
    }
}

int StripsHeight(const std::vector<Strip>& strips) {
    int next = 0;
    for (const Strip& s : strips) {
        EXPECT_EQ(s.top, next) << "strips must be contiguous";
        EXPECT_GT(s.height, 0);
        next = s.top + s.height;
    }
    return next;
}

TEST(FaceDesign, NormalFaceHasEightDarkeningBandsAndADarkLowerEdge) {
    struct Case {
        int height;
        std::vector<int> bandHeights;
    };
    const Case cases[] = {{33, {4, 5, 5, 4, 4, 3, 3, 4, 1}},
                          {34, {4, 5, 5, 5, 4, 3, 3, 4, 1}},
                          {32, {4, 5, 5, 4, 4, 3, 3, 3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const auto strips = NormalFaceStrips(c.height, 96);
        ASSERT_EQ(strips.size(), 9u);
        EXPECT_EQ(StripsHeight(strips), c.height);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(strips[i].height, c.bandHeights[i]) << i;
            const auto grey = static_cast<std::uint8_t>(92 - 8 * i);
            EXPECT_EQ(strips[i].colour, (Rgb{grey, grey, grey}));
        }
        EXPECT_EQ(strips[7].colour, (Rgb{36, 36, 36}));
        EXPECT_EQ(strips.back().colour, kNearBlack);
    }
}

TEST(FaceDesign, FacesAreDrawnAtTheirScaledHeightWithoutGaps) {
    for (int dpi : {120, 144, 168, 192, 288}) {
        for (int height : {32, 33, 34}) {
            const auto strips = NormalFaceStrips(height, dpi);
            EXPECT_EQ(StripsHeight(strips), ScaleLength(height, dpi)) << dpi << " " << height;
        }
    }
    EXPECT_EQ(NormalFaceStrips(33, 192).back().height, 2);
    EXPECT_EQ(DetailPixels(96), 1);
    EXPECT_EQ(DetailPixels(192), 2);
}

}  // namespace
}  // namespace vantrel
