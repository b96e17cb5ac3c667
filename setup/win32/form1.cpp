#include "setup/win32/form1.h"

#include <algorithm>

#include "common/core/twips.h"
#include "common/win32/dpi.h"
#include "setup/core/chunked_copy.h"
#include "setup/core/setup_error.h"
#include "setup/win32/setup_ids.h"
#include "setup/win32/system_services.h"

namespace vantrel::win32 {
namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;  // sizable, with minimise and maximise
constexpr int kAppIconId = 1;
constexpr UINT kMsgRunInstall = WM_APP + 1;

constexpr COLORREF kFormColour = RGB(128, 0, 0);
constexpr COLORREF kFlagWhite = RGB(255, 255, 255);
constexpr COLORREF kFlagRed = RGB(220, 20, 60);

// Places and sizes in twips (1/1440 inch).
constexpr int kClientWidth = 6435, kClientHeight = 1380;
constexpr TwipsRect kCommand1Rect{720, 360, 5055, 615};
constexpr TwipsRect kPicture1Rect{120, 410, 480, 480};
constexpr TwipsRect kPicture2Rect{5850, 410, 480, 480};
// The text fields lie below the client area: they only hold the install's strings.
constexpr TwipsRect kTxtSrcRect{3240, 4800, 2410, 285};
constexpr TwipsRect kTxtDestRect{360, 4800, 2410, 285};
constexpr TwipsRect kText1Rect{600, 7800, 5535, 375};
constexpr int kButtonFontHundredthsPt = 1200;

HMENU AsMenu(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace

Form1::Form1(SetupHost& host, const setup::InstallOptions& options) : host_(host), options_(options) {}

Form1::~Form1() = default;

bool Form1::Open() {
    dpi_ = SystemDpi();
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    largeIcon_ = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kAppIconId), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON),
                                                 LR_SHARED));
    smallIcon_ = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kAppIconId), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                 LR_SHARED));
    RegisterOnce(setup::kSetupClassName, [&](WNDCLASSEXW& wc) {
        wc.hIcon = largeIcon_;
        wc.hIconSm = smallIcon_;
    });

    RECT outer{0, 0, TwipsToPixels(kClientWidth, dpi_), TwipsToPixels(kClientHeight, dpi_)};
    ::AdjustWindowRectEx(&outer, kFormStyle, FALSE, 0);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    RECT work{0, 0, width, height};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int x = work.left + (work.right - work.left - width) / 2;
    const int y = std::max<int>(work.top, work.top + (work.bottom - work.top - height) / 2);
    if (!CreateWindowFor(0, setup::kSetupClassName, setup::kSetupCaption, kFormStyle, x, y, width, height, nullptr,
                         nullptr))
        return false;
    if (options_.quiet) {
        installing_ = true;
        ::PostMessageW(Hwnd(), kMsgRunInstall, 0, 0);
        return true;
    }
    ::ShowWindow(Hwnd(), SW_SHOW);
    ::UpdateWindow(Hwnd());
    ::SetFocus(command1_);
    return true;
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate() ? 0 : -1;
        case WM_ERASEBKGND: PaintBackground(reinterpret_cast<HDC>(wParam)); return 1;
        case WM_PRINTCLIENT: PaintBackground(reinterpret_cast<HDC>(wParam)); return 0;
        case WM_SETFOCUS: ::SetFocus(command1_); return 0;
        case WM_COMMAND: OnCommand(wParam, lParam); return 0;
        case WM_DRAWITEM: OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_CLOSE:
            if (OnClose()) return 0;
            break;
        case kMsgRunInstall: RunInstall(); return 0;
        case WM_DESTROY: OnDestroy(); return 0;
        default: break;
    }
    return DefaultHandling(message, wParam, lParam);
}

bool Form1::OnCreate() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    const auto child = [&](const wchar_t* className, const wchar_t* text, DWORD style, int id, const TwipsRect& rect) {
        const PixelBox box = ToPixels(rect, dpi_);
        return ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, box.x, box.y, box.width, box.height,
                                 Hwnd(), AsMenu(id), instance, nullptr);
    };
    command1_ = child(L"BUTTON", setup::kCommand1Caption, WS_TABSTOP | BS_OWNERDRAW, setup::kCommand1Id,
                      kCommand1Rect);
    picture1_ = child(L"STATIC", L"", SS_OWNERDRAW, setup::kPicture1Id, kPicture1Rect);
    picture2_ = child(L"STATIC", L"", SS_OWNERDRAW, setup::kPicture2Id, kPicture2Rect);
    txtSrc_ = child(L"EDIT", L"", WS_DISABLED | ES_AUTOHSCROLL, setup::kTxtSrcId, kTxtSrcRect);
    txtDest_ = child(L"EDIT", L"", WS_DISABLED | ES_AUTOHSCROLL, setup::kTxtDestId, kTxtDestRect);
    text1_ = child(L"EDIT", L"Text1", WS_TABSTOP | ES_AUTOHSCROLL, setup::kText1Id, kText1Rect);
    if (!command1_ || !picture1_ || !picture2_ || !txtSrc_ || !txtDest_ || !text1_) return false;

    buttonFont_.reset(::CreateFontW(-FontHeightPixels(kButtonFontHundredthsPt, dpi_), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif"));
    ::SendMessageW(command1_, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.get()), FALSE);
    background_.reset(::CreateSolidBrush(kFormColour));
    return true;
}

void Form1::PaintBackground(HDC dc) const {
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    ::FillRect(dc, &client, background_.get());
}

void Form1::OnDrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.hwndItem == command1_) return DrawCommand1(item);
    HDC dc = item.hDC;
    const RECT& area = item.rcItem;
    if (item.hwndItem == picture1_) {
        ::FillRect(dc, &area, background_.get());
        if (largeIcon_ != nullptr)
            ::DrawIconEx(dc, area.left, area.top, largeIcon_, area.right - area.left, area.bottom - area.top, 0,
                         nullptr, DI_NORMAL);
    } else if (item.hwndItem == picture2_) {
        // The Polish flag: a white band over a red one.
        const LONG middle = area.top + (area.bottom - area.top) / 2;
        const RECT white{area.left, area.top, area.right, middle};
        const RECT red{area.left, middle, area.right, area.bottom};
        ::SetDCBrushColor(dc, kFlagWhite);
        ::FillRect(dc, &white, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
        ::SetDCBrushColor(dc, kFlagRed);
        ::FillRect(dc, &red, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    }
}

// A push button that shows its own background colour, the system's highlight-text colour.
void Form1::DrawCommand1(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    ::DrawEdge(dc, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    ::FillRect(dc, &face, ::GetSysColorBrush(COLOR_HIGHLIGHTTEXT));

    const std::wstring caption = WindowText(command1_);
    RECT text = face;
    if (pushed) ::OffsetRect(&text, 1, 1);
    unique_select_object font(dc, buttonFont_.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if ((item.itemState & ODS_FOCUS) != 0) {
        ::InflateRect(&face, -2, -2);
        ::DrawFocusRect(dc, &face);
    }
}

void Form1::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) != command1_ || HIWORD(wParam) != BN_CLICKED) return;
    // The install runs once: a click while it runs, or after, does nothing.
    if (installing_) return;
    installing_ = true;
    // Run from the window's own queue, not from inside the button's handling of the click.
    ::PostMessageW(Hwnd(), kMsgRunInstall, 0, 0);
}

bool Form1::OnClose() {
    if (!installing_) return false;  // the default handling destroys the window
    // The install notices at its next pass over the window's events, cleans up and ends.
    stopRequested_ = true;
    return true;
}

void Form1::RunInstall() {
    // The install lets window events run while it works: a second request arriving meanwhile
    // (another posted message) must not start an install inside this one.
    if (installRunning_) return;
    installRunning_ = true;
    installing_ = true;
    const setup::InstallResult result = setup::RunInstall(host_.SetupFolder(), *this, *this, clock_, options_);
    switch (result.outcome) {
        case setup::InstallOutcome::Finished: exitCode_ = setup::kExitInstalled; break;
        case setup::InstallOutcome::Stopped: exitCode_ = setup::kExitStopped; break;
        case setup::InstallOutcome::Failed:
            // A deployment tool tells the errors apart by the exit code alone.
            exitCode_ = options_.quiet ? result.error->Number() : setup::kExitFailed;
            host_.ReportFailure(Hwnd(), setup::InstallFailureMessage(*result.error));
            break;
    }
    ::DestroyWindow(Hwnd());
}

void Form1::OnDestroy() {
    command1_ = picture1_ = picture2_ = txtSrc_ = txtDest_ = text1_ = nullptr;
    host_.WindowClosed(exitCode_);
}

void Form1::DoEvents() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Someone asks the program to end: stop the install and leave the request for the loop.
            stopRequested_ = true;
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void Form1::WaitForEvents(double seconds) {
    const auto ms = static_cast<DWORD>(std::clamp(seconds * 1000.0, 0.0, 60000.0));
    ::MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Form1::Copy_File(layout::CopyRule rule) {
    setup::Copy_File(WindowText(txtSrc_), WindowText(txtDest_), rule, files_, *this);
}

void Form1::Wait_Seconds(float seconds) { setup::Wait_Seconds(seconds, *this, clock_); }

void Form1::SetButtonCaption(const std::wstring& caption) {
    ::SetWindowTextW(command1_, caption.c_str());
    ::InvalidateRect(command1_, nullptr, FALSE);
}

void Form1::StartRuntimeSupport(const std::wstring& program, bool quiet) { win32::StartRuntimeSupport(program, quiet); }

void Form1::FocusWindow() {
    ::SetForegroundWindow(Hwnd());
    ::SetFocus(Hwnd());
}

void Form1::CheckReplaceable(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule) {
    setup::CheckReplaceable(source, destination, rule, files_);
}

void Form1::CopyItem(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule) {
    ::SetWindowTextW(txtSrc_, source.c_str());
    ::SetWindowTextW(txtDest_, destination.c_str());
    Copy_File(rule);
}

void Form1::RegisterLibrary(const std::wstring& path) { win32::RegisterLibrary(path); }

bool Form1::FolderPresent(const std::wstring& path) { return HasNormalAttributes(path, true); }

void Form1::CreateFolder(const std::wstring& path) { win32::CreateFolder(path); }

std::wstring Form1::DesktopFolder() {
    const std::wstring folder = win32::DesktopFolder();
    ::SetWindowTextW(text1_, folder.c_str());
    return folder;
}

std::wstring Form1::StartMenuFolder() { return win32::StartMenuFolder(); }

void Form1::Create_ShortCut(const setup::Shortcut& shortcut) { WriteShortcut(shortcut); }

std::uint64_t Form1::FileSize(const std::wstring& path) { return FileSizeOf(path); }

std::wstring Form1::ProductVersion() { return OwnProductVersion(); }

void Form1::RegisterUninstall(const setup::UninstallEntry& entry) { WriteUninstallEntry(entry); }

void Form1::ShowDesktop() { win32::ShowDesktop(); }

int RunMessageLoop() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace vantrel::win32
