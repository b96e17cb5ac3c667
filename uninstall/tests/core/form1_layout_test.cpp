#include "uninstall/core/form1_layout.h"

#include <gtest/gtest.h>

namespace vantrel::testing {
namespace {

TEST(UninstallLayout, At96DpiTheButtonAndTheHiddenControlsStandOnWholePixels) {
    EXPECT_EQ(TwipsToPixels(kUninstallClientWidthTwips, 96), 354);
    EXPECT_EQ(TwipsToPixels(kUninstallClientHeightTwips, 96), 81);
    EXPECT_EQ(ToPixels(kCmdDeleteRect, 96), (PixelBox{32, 24, 289, 33}));
    EXPECT_EQ(ToPixels(kTxtDirRect, 96), (PixelBox{112, 248, 385, 19}));
    EXPECT_EQ(ToPixels(kLblStatusRect, 96), (PixelBox{88, 184, 361, 25}));
    EXPECT_EQ(FontHeightPixels(kCmdDeleteFontHundredthsPt, 96), 13);
}

TEST(UninstallLayout, AtOtherDpisEdgesAreRoundedSoThatSizesAddUp) {
    // 480 and 4815 twips at 144 DPI: 48 and 481.5, rounded to 482.
    EXPECT_EQ(ToPixels(kCmdDeleteRect, 144), (PixelBox{48, 36, 434, 50}));
    EXPECT_EQ(TwipsToPixels(kUninstallClientHeightTwips, 144), 122);
    EXPECT_EQ(FontHeightPixels(kCmdDeleteFontHundredthsPt, 144), 20);
    // Below the client area at every DPI.
    for (const int dpi : {96, 120, 144, 192}) {
        EXPECT_GE(ToPixels(kTxtDirRect, dpi).y, TwipsToPixels(kUninstallClientHeightTwips, dpi)) << dpi;
        EXPECT_GE(ToPixels(kLblStatusRect, dpi).y, TwipsToPixels(kUninstallClientHeightTwips, dpi)) << dpi;
    }
}

TEST(UninstallLayout, TheCaptionStandsOutFromTheButtonFace) {
    const Rgb black{0, 0, 0}, white{255, 255, 255}, navy{0, 0, 128}, yellow{255, 255, 0};
    EXPECT_EQ(ReadableCaptionColour(white, black), black) << "the classic scheme keeps button text";
    EXPECT_EQ(ReadableCaptionColour(yellow, navy), navy);
    EXPECT_EQ(ReadableCaptionColour(black, black), white) << "black title-bar text, black button text";
    EXPECT_EQ(ReadableCaptionColour(navy, black), white);
    EXPECT_EQ(ReadableCaptionColour(white, Rgb{240, 240, 240}), black);
}

}  // namespace
}  // namespace vantrel::testing
