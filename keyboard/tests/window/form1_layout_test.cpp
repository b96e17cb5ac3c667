// The window's frame holds the whole layout, whatever the system's frame metrics and DPI.
#include <gtest/gtest.h>

#include <richedit.h>

#include "form1_fixture.h"
#include "keyboard/core/window_geometry.h"
#include "keyboard/tests/support/system_state_guards.h"

namespace vantrel::testing {
namespace {

RECT ClientRect(HWND hwnd) {
    RECT rect{};
    ::GetClientRect(hwnd, &rect);
    return rect;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The edit pane and every key stand inside the client area, at their places for `dpi`.
void ExpectLaidOutFor(const win32::Form1& window, int dpi) {
    const RECT client = ClientRect(window.Hwnd());
    const PixelSize size = LayoutClientSize(dpi);
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);
    const RECT pane = ChildRect(window.Text1());
    const PixelRect paneRect = ScaleRect(kEditPaneRect, dpi);
    EXPECT_EQ(pane.left, paneRect.x);
    EXPECT_EQ(pane.bottom, paneRect.Bottom());
    EXPECT_TRUE(Inside(pane, client));
    for (const KeyEntry& entry : KeyTable()) {
        const RECT rect = window.KeyRect(entry);
        const PixelRect expected = ScaleRect(entry.rect, dpi);
        EXPECT_EQ(rect.left, expected.x) << entry.id;
        EXPECT_EQ(rect.top, expected.y) << entry.id;
        EXPECT_EQ(rect.right, expected.Right()) << entry.id;
        EXPECT_EQ(rect.bottom, expected.Bottom()) << entry.id;
        EXPECT_TRUE(Inside(rect, client)) << entry.id;
    }
}

TEST_F(Form1Test, AThickerFrameAndTallerCaptionLeaveTheWholeLayoutInView) {
    // Windows 10 and 11 frame this window more thickly than the classic metrics the layout was
    // drawn for. Wine draws a fixed frame 3 pixels wide whatever the metrics, so here a taller
    // caption stands for the thicker frame: 37 pixels of height around the client area where
    // the classic frame has 25.
    const NonClientMetricsGuard metrics;
    NONCLIENTMETRICSW windows10 = metrics.Original();
    windows10.iBorderWidth = 1;
    windows10.iPaddedBorderWidth = 4;
    windows10.iCaptionHeight = 30;
    ASSERT_TRUE(metrics.Set(windows10));
    ASSERT_EQ(::GetSystemMetrics(SM_CYCAPTION), 31);

    win32::Form1& window = Open();
    ASSERT_EQ(window.Dpi(), 96);
    ExpectLaidOutFor(window, 96);
    const RECT outer = WindowRect(window.Hwnd());
    EXPECT_EQ(outer.bottom - outer.top, 688 + 37);
}

// Line height of the edit pane's text as drawn, in device pixels.
int PaneLineHeight(HWND pane) {
    POINTL first{}, second{};
    ::SendMessageW(pane, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), 0);
    ::SendMessageW(pane, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&second), 2);
    return second.y - first.y;
}

int PaneFontTwips(HWND pane) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    ::SendMessageW(pane, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return format.yHeight;
}

// WM_DPICHANGED as the system sends it when the window moves to a monitor of another DPI, with
// the place it suggests there; the window's size comes from its layout.
void MoveToDpi(win32::Form1& window, int dpi, POINT suggested) {
    SCOPED_TRACE(dpi);
    const RECT rect{suggested.x, suggested.y, suggested.x + 300, suggested.y + 300};
    ::SendMessageW(window.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(window.Dpi(), dpi);
    ExpectLaidOutFor(window, dpi);
    const RECT outer = WindowRect(window.Hwnd());
    EXPECT_EQ(outer.left, suggested.x);
    EXPECT_EQ(outer.top, suggested.y);
    EXPECT_EQ(PaneFontTwips(window.Text1()), kEditPaneFontTwips) << "the text keeps its size in points";
}

TEST_F(Form1Test, MovedToAMonitorOfAnotherDpiTheWindowLaysItselfOutAgainAndBack) {
    win32::Form1& window = Open();
    ASSERT_EQ(window.Dpi(), 96);
    ::SetWindowTextW(window.Text1(), L"a\rb");
    const int lineAt96 = PaneLineHeight(window.Text1());
    ASSERT_GT(lineAt96, 0);

    MoveToDpi(window, 144, {40, 30});
    // The pane's text is drawn half as large again.
    const int lineAt144 = PaneLineHeight(window.Text1());
    EXPECT_GE(lineAt144 * 10, lineAt96 * 14) << lineAt96 << " -> " << lineAt144;
    EXPECT_LE(lineAt144 * 10, lineAt96 * 16) << lineAt96 << " -> " << lineAt144;

    MoveToDpi(window, 96, {60, 50});
    const RECT outer = WindowRect(window.Hwnd());
    EXPECT_EQ(outer.right - outer.left, 502);
    EXPECT_EQ(outer.bottom - outer.top, 713);
    EXPECT_EQ(PaneLineHeight(window.Text1()), lineAt96);
}

}  // namespace
}  // namespace vantrel::testing
