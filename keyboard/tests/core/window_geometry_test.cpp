#include <gtest/gtest.h>

#include "keyboard/core/face_design.h"
#include "keyboard/core/window_geometry.h"

namespace vantrel {
namespace {

TEST(WindowGeometry, TheClientAreaHoldsTheWholeLayoutAtEveryDpi) {
    EXPECT_EQ(LayoutClientSize(96), (PixelSize{496, 688}));
    EXPECT_EQ(LayoutClientSize(144), (PixelSize{744, 1032}));
    EXPECT_EQ(LayoutClientSize(120), (PixelSize{620, 860}));
    for (int dpi : {96, 120, 144, 168, 192, 288}) {
        SCOPED_TRACE(dpi);
        const PixelSize client = LayoutClientSize(dpi);
        const PixelRect pane = ScaleRect(kEditPaneRect, dpi);
        EXPECT_LE(pane.Right(), client.width);
        EXPECT_LE(pane.Bottom(), client.height);
        for (const KeyEntry& key : KeyTable()) {
            const PixelRect rect = ScaleRect(key.rect, dpi);
            EXPECT_LE(rect.Right(), client.width) << key.id;
            EXPECT_LE(rect.Bottom(), client.height) << key.id;
        }
    }
}

TEST(WindowGeometry, TheWindowOpensCentredOrWhereItsCaptionStaysWithinReach) {
    struct Case {
        PixelRect workArea;
        PixelSize window;
        PixelPoint place;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1040}, {502, 713}, {709, 163}},
        {{60, 0, 1860, 1080}, {502, 713}, {739, 183}},     // a task bar on the left
        {{0, 0, 1920, 1040}, {750, 1066}, {0, 0}},         // 144 DPI on a 1080-line screen
        {{100, 50, 1820, 1000}, {750, 1066}, {100, 50}},
        {{0, 0, 640, 1040}, {750, 713}, {0, 0}},           // too wide only
        {{0, 0, 502, 713}, {502, 713}, {0, 0}},            // an exact fit is still centred
        {{-1280, 0, 1280, 984}, {502, 713}, {-891, 135}},  // a monitor left of the primary
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpeningPlace(c.workArea, c.window), c.place)
            << c.workArea.x << "," << c.workArea.y << " " << c.workArea.width << "x" << c.workArea.height;
    }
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
