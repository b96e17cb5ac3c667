// Runs in a Wine prefix set to 144 DPI.
#include <gtest/gtest.h>

#include "form1_fixture.h"
#include "keyboard/core/window_geometry.h"
#include "keyboard/tests/support/system_state_guards.h"

namespace vantrel::testing {
namespace {

TEST_F(Form1Test, At144DpiEverythingIsHalfAsLargeAgain) {
    win32::Form1& window = Open();
    ASSERT_EQ(window.Dpi(), 144) << "run this test in a prefix whose LogPixels is 144";

    RECT client{};
    ::GetClientRect(window.Hwnd(), &client);
    EXPECT_EQ(client.right, 744);    // 496 x 1.5
    EXPECT_EQ(client.bottom, 1032);  // 688 x 1.5

    const RECT pane = ChildRect(window.Text1());
    EXPECT_EQ(pane.left, 12);
    EXPECT_EQ(pane.top, 12);
    EXPECT_EQ(pane.right, 734);
    EXPECT_EQ(pane.bottom, 602);

    for (const KeyEntry& entry : KeyTable()) {
        const PixelRect expected = ScaleRect(entry.rect, 144);
        const RECT rect = window.KeyRect(entry);
        EXPECT_EQ(rect.left, expected.x) << entry.id;
        EXPECT_EQ(rect.top, expected.y) << entry.id;
        EXPECT_EQ(rect.right - rect.left, expected.width) << entry.id;
        EXPECT_EQ(rect.bottom - rect.top, expected.height) << entry.id;
    }
    const RECT space = window.KeyRect(*FindKey("R7C4"));
    EXPECT_EQ(space.right - space.left, 273);  // 182 x 1.5
}

TEST_F(Form1Test, At144DpiOnAShortScreenTheWindowOpensAtTheWorkAreasTopLeft) {
    // A work area shorter than the window, as on a 1080-line screen at this DPI: the caption
    // must stay on the screen.
    const WorkAreaGuard workArea;
    ASSERT_TRUE(workArea.Set({100, 50, 1920, 1040}));
    win32::Form1& window = Open();
    ASSERT_EQ(window.Dpi(), 144);
    const RECT outer = WindowRect(window.Hwnd());
    ASSERT_GT(outer.bottom - outer.top, 990);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 50);
}

TEST_F(Form1Test, At144DpiFacesAreDrawnAtFullResolution) {
    win32::Form1& window = Open();
    ASSERT_EQ(window.Dpi(), 144);
    const RECT key = window.KeyRect(*FindKey("R1C1"));  // 45 x 50 at this DPI
    ScreenPixels shot(window.Hwnd());
    auto red = [&](int x, int y) { return shot.At(key.left + x, key.top + y).r; };
    // Band edges land on whole device pixels: the first band is 6 rows (4 x 1.5), then 7.5 -> 8.
    EXPECT_EQ(red(3, 5), 92);
    EXPECT_EQ(red(3, 6), 84);
    // The dark edge is two device rows high (1.5, rounded), the corners too.
    EXPECT_EQ(red(20, 48), 4);
    EXPECT_EQ(red(20, 49), 4);
    EXPECT_EQ(red(20, 47), 36);
    EXPECT_EQ(red(1, 1), 4);
}

}  // namespace
}  // namespace vantrel::testing
