// How the setup window looks and answers before its install starts.
#include <gtest/gtest.h>
#include <windows.h>

#include "common/core/twips.h"
#include "setup/tests/window/setup_form_fixture.h"
#include "setup/win32/setup_ids.h"

namespace vantrel::setup::testing {
namespace {

RECT ChildRect(HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int Px(int twips, int dpi) { return TwipsToPixels(twips, dpi); }

void ExpectPlacedAt(HWND child, int left, int top, int width, int height, int dpi) {
    const RECT rect = ChildRect(child);
    const PixelBox box = ToPixels({left, top, width, height}, dpi);
    EXPECT_EQ(rect.left, box.x);
    EXPECT_EQ(rect.top, box.y);
    EXPECT_EQ(rect.right - rect.left, box.width);
    EXPECT_EQ(rect.bottom - rect.top, box.height);
}

COLORREF PixelAt(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

TEST_F(SetupFormTest, TheWindowHasItsCaptionFrameSizeAndPlace) {
    HWND hwnd = form->Hwnd();
    EXPECT_EQ(win32::WindowText(hwnd), L"   Vantrel Quick Setup");
    const LONG style = ::GetWindowLongW(hwnd, GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU),
              WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, Px(6435, form->Dpi()));
    EXPECT_EQ(client.bottom, Px(1380, form->Dpi()));

    RECT outer{}, work{};
    ::GetWindowRect(hwnd, &outer);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((outer.left + outer.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((outer.top + outer.bottom) / 2, (work.top + work.bottom) / 2, 1);

    EXPECT_NE(::GetClassLongPtrW(hwnd, GCLP_HICON), 0);
    EXPECT_NE(::GetClassLongPtrW(hwnd, GCLP_HICONSM), 0);
}

TEST_F(SetupFormTest, TheControlsStandWhereTheyBelongAndTheTextFieldsOutOfSight) {
    const int dpi = form->Dpi();
    ExpectPlacedAt(form->Command1(), 720, 360, 5055, 615, dpi);
    ExpectPlacedAt(form->Picture1(), 120, 410, 480, 480, dpi);
    ExpectPlacedAt(form->Picture2(), 5850, 410, 480, 480, dpi);
    ExpectPlacedAt(form->TxtSrc(), 3240, 4800, 2410, 285, dpi);
    ExpectPlacedAt(form->TxtDest(), 360, 4800, 2410, 285, dpi);
    ExpectPlacedAt(form->Text1(), 600, 7800, 5535, 375, dpi);
    EXPECT_EQ(win32::WindowText(form->Command1()), L"Run Quick Setup");
    EXPECT_EQ(win32::WindowText(form->Text1()), L"Text1");
    EXPECT_FALSE(::IsWindowEnabled(form->TxtSrc()));
    EXPECT_FALSE(::IsWindowEnabled(form->TxtDest()));
    EXPECT_EQ(::GetFocus(), form->Command1());

    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(form->Command1(), WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfHeight, -FontHeightPixels(1200, dpi));
}

TEST_F(SetupFormTest, ItShowsItsColoursTheButtonFaceAndTheFlag) {
    ::RedrawWindow(form->Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    form->DoEvents();
    EXPECT_EQ(PixelAt(form->Hwnd(), 2, 2), RGB(128, 0, 0));
    const RECT button = ChildRect(form->Command1());
    EXPECT_EQ(PixelAt(form->Command1(), 8, (button.bottom - button.top) / 2), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    const RECT flag = ChildRect(form->Picture2());
    const int flagHeight = flag.bottom - flag.top;
    EXPECT_EQ(PixelAt(form->Picture2(), 4, flagHeight / 4), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(form->Picture2(), 4, flagHeight * 3 / 4), RGB(220, 20, 60));
    // The install picture: a green arrow in the middle of its upper half.
    const RECT picture = ChildRect(form->Picture1());
    const COLORREF arrow = PixelAt(form->Picture1(), (picture.right - picture.left) / 2, (picture.bottom - picture.top) / 4);
    EXPECT_GT(GetGValue(arrow), 100);
    EXPECT_LT(GetRValue(arrow), 100);
}

TEST_F(SetupFormTest, ClosingTheWindowBeforeTheClickEndsTheProgramNormally) {
    ::SendMessageW(form->Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form->Hwnd(), nullptr);
    EXPECT_EQ(host.closed, std::vector<int>{kExitInstalled});
}

}  // namespace
}  // namespace vantrel::setup::testing
