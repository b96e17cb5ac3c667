#include "uninstall/win32/form1.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/core/install_layout.h"
#include "common/win32/dpi.h"
#include "common/win32/window_text.h"
#include "uninstall/core/command_line.h"
#include "uninstall/core/form1_layout.h"
#include "uninstall/win32/control_ids.h"

namespace vantrel::win32 {
namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;  // fixed size

HWND CreateChild(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, int id, HWND parent) {
    return ::CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

void Place(HWND hwnd, const TwipsRect& rect, int dpi) {
    const PixelBox box = ToPixels(rect, dpi);
    ::SetWindowPos(hwnd, nullptr, box.x, box.y, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

Rgb ToRgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

COLORREF CaptionColour() {
    const Rgb c = ReadableCaptionColour(ToRgb(::GetSysColor(COLOR_CAPTIONTEXT)), ToRgb(::GetSysColor(COLOR_BTNTEXT)));
    return RGB(c.r, c.g, c.b);
}

}  // namespace

Form1::Form1(FileSystem& files, Shell& shell, ProgramsList& programs, UninstallHost& host)
    : host_(host), procedure_(files, shell, programs, *this, std::wstring(layout::kInstallFolder)), exitCode_(kExitCancelled) {}

bool Form1::Open() {
    RegisterOnce(kUninstallClassName, [](WNDCLASSEXW& wc) {
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENUTEXT + 1));
        wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    });
    const SIZE size = OuterSize(SystemDpi());
    RECT workArea{0, 0, size.cx, size.cy};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const int x = workArea.left + (workArea.right - workArea.left - size.cx) / 2;
    const int y = std::max(workArea.top + (workArea.bottom - workArea.top - size.cy) / 2, workArea.top);
    if (!CreateWindowFor(0, kUninstallClassName, L"", kFormStyle, x, y, size.cx, size.cy, nullptr, nullptr))
        return false;
    ::ShowWindow(Hwnd(), SW_SHOW);
    ::UpdateWindow(Hwnd());
    return true;
}

SIZE Form1::OuterSize(int dpi) const {
    RECT rect{0, 0, TwipsToPixels(kUninstallClientWidthTwips, dpi), TwipsToPixels(kUninstallClientHeightTwips, dpi)};
    ::AdjustWindowRectEx(&rect, kFormStyle, FALSE, 0);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void Form1::RemoveFolderTree(const std::wstring& folder) { procedure_.RemoveFolderTree(folder); }

void Form1::ShowStatus(const std::wstring& text) {
    ::SetWindowTextW(lblStatus_, text.c_str());
    ::UpdateWindow(lblStatus_);
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate() ? 0 : -1;
        case WM_ACTIVATE: OnActivate(wParam); return 0;
        case WM_COMMAND: OnCommand(wParam, lParam); return 0;
        case WM_DRAWITEM: OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_DPICHANGED: OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_DESTROY: OnDestroy(); return 0;
        default: return DefaultHandling(message, wParam, lParam);
    }
}

bool Form1::OnCreate() {
    dpi_ = WindowDpi(Hwnd());
    cmdDelete_ = CreateChild(L"BUTTON", kCmdDeleteCaption, WS_TABSTOP | BS_OWNERDRAW, 0, kCmdDeleteId, Hwnd());
    txtDir_ = CreateChild(L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kTxtDirId, Hwnd());
    lblStatus_ = CreateChild(L"STATIC", L"", WS_BORDER | SS_LEFT | SS_NOPREFIX, 0, kLblStatusId, Hwnd());
    if (cmdDelete_ == nullptr || txtDir_ == nullptr || lblStatus_ == nullptr) return false;
    ::SetWindowTextW(txtDir_, std::wstring(layout::kInstallFolder).c_str());
    LayOut();
    return true;
}

void Form1::LayOut() {
    Place(cmdDelete_, kCmdDeleteRect, dpi_);
    Place(txtDir_, kTxtDirRect, dpi_);
    Place(lblStatus_, kLblStatusRect, dpi_);
    buttonFont_.reset(::CreateFontW(-FontHeightPixels(kCmdDeleteFontHundredthsPt, dpi_), 0, 0, 0, FW_BOLD, FALSE,
                                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kCmdDeleteFontFace));
    ::SendMessageW(cmdDelete_, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.get()), TRUE);
}

void Form1::OnActivate(WPARAM wParam) {
    // The button is the one control in view: Space presses it.
    if (LOWORD(wParam) != WA_INACTIVE && cmdDelete_ != nullptr) ::SetFocus(cmdDelete_);
}

void Form1::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == cmdDelete_ && HIWORD(wParam) == BN_CLICKED) OnCmdDeleteClick();
}

void Form1::OnCmdDeleteClick() {
    if (std::exchange(clicked_, true)) return;
    const UninstallOutcome outcome = procedure_.Run(WindowText(txtDir_));
    exitCode_ = outcome.Complete() ? kExitRemoved : kExitSomethingStayed;
    if (!outcome.Complete()) host_.ReportIncomplete(Hwnd(), IncompleteRemovalMessage(outcome));
    host_.EndProgram(exitCode_);
}

// A button of the face colour the window gives it, drawn as a raised panel, sunk while pressed.
void Form1::OnDrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.hwndItem != cmdDelete_) return;
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_CAPTIONTEXT));
    ::DrawEdge(dc, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    unique_select_object font(dc, buttonFont_.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, (item.itemState & ODS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT) : CaptionColour());
    RECT textRect = rect;
    if (pressed) ::OffsetRect(&textRect, 1, 1);
    const std::wstring caption = WindowText(cmdDelete_);
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    if (item.itemState & ODS_FOCUS) {
        RECT focus = rect;
        const int inset = ::MulDiv(4, dpi_, 96);
        ::InflateRect(&focus, -inset, -inset);
        ::DrawFocusRect(dc, &focus);
    }
}

void Form1::OnDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    LayOut();
    const SIZE size = OuterSize(dpi_);
    ::SetWindowPos(Hwnd(), nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::OnDestroy() {
    // The children go with the window; their handles may name other windows later.
    cmdDelete_ = txtDir_ = lblStatus_ = nullptr;
    host_.EndProgram(exitCode_);
}

}  // namespace vantrel::win32
