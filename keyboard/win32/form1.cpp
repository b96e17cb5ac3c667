#include "keyboard/win32/form1.h"

#include <richedit.h>
#include <ole2.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/win32/dpi.h"
#include "keyboard/core/face_design.h"
#include "keyboard/core/window_geometry.h"
#include "keyboard/win32/control_ids.h"
#include "keyboard/win32/pane_menu.h"

namespace vantrel::win32 {
namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;  // fixed size
constexpr int kAppIconId = 1;

// The focus trap, outside the client area: 19720, 3960 twips, 1935 x 285.
constexpr PixelRect kText4Rect{1315, 264, 129, 19};
// The holders are never shown; they stand outside the client area all the same.
constexpr int kHolderLeft = 6000;
constexpr int kHolderStep = 188;
constexpr int kHolderSide = 33;

constexpr int kTwipsPerPoint = 20;

HMENU AsMenu(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

HWND CreateChild(const wchar_t* className, DWORD style, int id, HWND parent, const PixelRect& rect) {
    return ::CreateWindowExW(0, className, L"", WS_CHILD | style, rect.x, rect.y, rect.width, rect.height, parent,
                             AsMenu(id), ::GetModuleHandleW(nullptr), nullptr);
}

PixelRect HolderRect(std::size_t index) {
    return {kHolderLeft + kHolderStep * static_cast<int>(index), 0, kHolderSide, kHolderSide};
}

// The pane takes as much text as a person writes: the rich-edit default of 32,767 characters
// drops whatever is typed or pasted beyond it without a word.
constexpr LPARAM kPaneTextLimit = INT_MAX;

// The outer size whose client area holds the layout at `dpi`, in the frame the system draws.
PixelSize OuterSize(int dpi) {
    const PixelSize client = LayoutClientSize(dpi);
    const SIZE outer = OuterSizeForClient(client.width, client.height, kFormStyle, 0, dpi);
    return {outer.cx, outer.cy};
}

PixelPoint PlaceOn(const RECT& workArea, const PixelSize& size) {
    return OpeningPlace({workArea.left, workArea.top, workArea.right - workArea.left, workArea.bottom - workArea.top},
                        size);
}

std::wstring FromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

void Move(HWND hwnd, const PixelRect& rect) {
    ::SetWindowPos(hwnd, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Form1::Form1(KeyboardHost& host, SystemKeyboard& system)
    : host_(host),
      system_(system),
      services_(system),
      // A snippet asked for before start-up has loaded the holders loads them first.
      pane_([this](int slotNumber) {
          LoadSnippetsOnce();
          return Holder(slotNumber);
      }),
      lexicon_([this] { return host_.ProgramFolder(); }),
      restorer_(lexicon_, [this](const std::string& message) { host_.ReportProblem(Hwnd(), FromUtf8(message)); }),
      handlers_(WindowPorts{state_, *this, pane_, *this, *this, services_, system_}) {}

// The window goes while the object is whole: its handlers, and its children's as they go with
// it, still find everything they use.
Form1::~Form1() {
    if (Hwnd()) ::DestroyWindow(Hwnd());
}

bool Form1::Open() {
    if (!richEdit_.Loaded()) {
        host_.ReportStartupProblem(nullptr, L"Vantrel needs the system's rich-text control (Msftedit.dll or "
                                            L"riched20.dll), and neither could be loaded.");
        return false;
    }
    RegisterOnce(kForm1ClassName, [](WNDCLASSEXW& wc) {
        wc.hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAppIconId));
        wc.hIconSm = wc.hIcon;
    });
    // Made at its size and place for the system's DPI; moved only if its monitor has another.
    const int systemDpi = SystemDpi();
    const PixelSize size = OuterSize(systemDpi);
    RECT workArea{0, 0, size.width, size.height};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const PixelPoint place = PlaceOn(workArea, size);
    if (!CreateWindowFor(0, kForm1ClassName, kForm1Title, kFormStyle, place.x, place.y, size.width, size.height,
                         nullptr, nullptr))
        return false;
    if (dpi_ != systemDpi) {
        SetOuterSize();
        CenterOnMonitor();
    }

    Reached(StartupPoint::WindowMade);

    // The start-up sequence. Sized before it is shown, so that it appears at its size at once.
    SetOuterSize();
    ::ShowWindow(Hwnd(), SW_SHOW);
    state_.appPath = host_.ProgramFolder();
    Reached(StartupPoint::Shown);
    // The window paints before the snippet files are read.
    if (!DoEvents()) return true;  // closed already: the program ends through its message loop
    Reached(StartupPoint::FirstEventsRun);
    LoadSnippetsOnce();
    Reached(StartupPoint::SnippetsLoaded);
    if (!DoEvents() || !DoEvents()) return true;
    Reached(StartupPoint::EventsRunTwice);
    ::SetWindowTextW(text1_, L"");
    state_.capsState = services_.IsCapsLockOn();
    Reached(StartupPoint::Ready);

    if (!snippetFailures_.empty()) host_.ReportStartupProblem(Hwnd(), DescribeSnippetFailures(snippetFailures_));
    return true;
}

void Form1::LoadSnippetsOnce() {
    if (snippetsLoaded_ || Hwnd() == nullptr) return;
    snippetsLoaded_ = true;
    const auto slots = SnippetSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        state_.snippetNames[i] = L"\\" + std::wstring(slots[i].fileName);
        holders_[i] = CreateChild(richEdit_.ClassName(), ES_MULTILINE, kHolderIdBase + slots[i].number, Hwnd(),
                                  ScaleRect(HolderRect(i), dpi_));
    }
    snippetFailures_ = LoadSnippets();
}

std::vector<SnippetFailure> Form1::LoadSnippets() {
    std::vector<SnippetFailure> failures;
    const auto slots = SnippetSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::wstring path = state_.appPath + state_.snippetNames[i];
        std::wstring systemText;
        if (const auto problem = LoadRtfFile(holders_[i], path, systemText))
            failures.push_back({path, slots[i].letter, *problem, systemText});
    }
    return failures;
}

void Form1::Reached(StartupPoint point) {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    startupTicks_[1 + static_cast<std::size_t>(point)] = now.QuadPart;
    host_.StartupReached(point);
}

bool Form1::DoEvents() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that owns the program's end
            break;
        }
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return Hwnd() != nullptr;
}

bool Form1::PreTranslate(const MSG& msg) {
    // Tab moves the focus forward from the edit pane to the focus trap, which hands it straight
    // back: the pane keeps the focus and no tab character is typed.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && msg.hwnd == text1_ && text1_ != nullptr &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0) {
        OnPaneKeyDown(VK_TAB, ModifierMaskNow());  // shown pressed, although the pane never sees it
        ::SetFocus(text4_);
        return true;
    }
    return false;
}

HWND Form1::Holder(int slotNumber) const {
    const auto slots = SnippetSlots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].number == slotNumber) return holders_[i];
    return nullptr;
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate() ? 0 : -1;
        case WM_ERASEBKGND: PaintBackground(reinterpret_cast<HDC>(wParam)); return 1;
        case WM_PRINTCLIENT: PaintBackground(reinterpret_cast<HDC>(wParam)); return 0;
        case WM_ACTIVATE: OnActivate(wParam); return 0;
        case WM_SETFOCUS: ::SetFocus(text1_); return 0;
        case WM_COMMAND: OnCommand(wParam, lParam); return 0;
        case WM_DPICHANGED: OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_CONTEXTMENU:
            if (OnContextMenu(reinterpret_cast<HWND>(wParam),
                              {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}))
                return 0;
            break;
        case WM_DESTROY: OnDestroy(); return 0;
        case kMsgGetStartupTicks:
            return wParam < startupTicks_.size() ? static_cast<LRESULT>(startupTicks_[wParam] & 0xFFFFFFFF) : 0;
        default: break;
    }
    return DefaultHandling(message, wParam, lParam);
}

bool Form1::OnCreate() {
    dpi_ = WindowDpi(Hwnd());

    // Text1 first, Text4 second: the focus order.
    text1_ = CreateChild(richEdit_.ClassName(),
                         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                         kText1Id, Hwnd(), ScaleRect(kEditPaneRect, dpi_));
    text4_ = CreateChild(L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, kText4Id, Hwnd(),
                         ScaleRect(kText4Rect, dpi_));
    if (text1_ == nullptr || text4_ == nullptr) return false;
    PaneListener& paneListener = *this;
    if (!pane_.Attach(text1_, paneListener)) return false;
    SetDefaultFont(text1_, L"Times New Roman", kEditPaneFontTwips);
    ::SendMessageW(text1_, EM_EXLIMITTEXT, 0, kPaneTextLimit);
    asYouType_.Switch(host_.LoadAsYouType());
    ZoomPaneToDpi();

    return surface_.Create(Hwnd(), kKeySurfaceId, dpi_);
}

void Form1::LayOut() {
    Move(text1_, ScaleRect(kEditPaneRect, dpi_));
    Move(text4_, ScaleRect(kText4Rect, dpi_));
    for (std::size_t i = 0; i < holders_.size(); ++i) Move(holders_[i], ScaleRect(HolderRect(i), dpi_));
    surface_.UseDpi(dpi_);
}

void Form1::ZoomPaneToDpi() {
    // The pane sizes its text for the DPI of the screen's device context, the system's; at
    // another DPI its text is zoomed to match. The text keeps its size in points.
    ::SendMessageW(text1_, EM_SETZOOM, static_cast<WPARAM>(dpi_), SystemDpi());
}

void Form1::SetOuterSize() {
    const PixelSize client = LayoutClientSize(dpi_);
    PixelSize outer = OuterSize(dpi_);
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.width, outer.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the system's frame is not the one it reported for this DPI, the client area it
    // actually left decides.
    RECT actual{};
    ::GetClientRect(Hwnd(), &actual);
    if (actual.right == client.width && actual.bottom == client.height) return;
    outer.width += client.width - actual.right;
    outer.height += client.height - actual.bottom;
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.width, outer.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::CenterOnMonitor() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
    RECT window{};
    ::GetWindowRect(Hwnd(), &window);
    const PixelPoint place = PlaceOn(monitor.rcWork, {window.right - window.left, window.bottom - window.top});
    ::SetWindowPos(Hwnd(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::OnActivate(WPARAM wParam) {
    // The default handling would give the focus to the frame; the edit pane keeps it instead.
    if (LOWORD(wParam) != WA_INACTIVE && text1_ != nullptr) ::SetFocus(text1_);
}

void Form1::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The focus trap gives the focus back to the edit pane whenever it gets it.
    if (reinterpret_cast<HWND>(lParam) == text4_ && HIWORD(wParam) == EN_SETFOCUS) ::SetFocus(text1_);
}

void Form1::OnDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    ::SetWindowPos(Hwnd(), nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetOuterSize();
    ZoomPaneToDpi();
    LayOut();
}

void Form1::OnDestroy() {
    KeepCopiedText();
    // The children go with the window; their handles may name other windows later.
    text1_ = text4_ = nullptr;
    holders_.fill(nullptr);
    host_.WindowClosed();
}

void Form1::KeepCopiedText() {
    // The pane puts its copy on the clipboard through OLE, to be rendered when someone pastes:
    // with this process gone, nobody could. Rendered for good now, while the pane is still here;
    // when another program has copied since, the clipboard is no longer ours and this does nothing.
    ::OleFlushClipboard();
}

void Form1::PaintBackground(HDC dc) const {
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    ::SetDCBrushColor(dc, RGB(kWindowBackground.r, kWindowBackground.g, kWindowBackground.b));
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

void Form1::OnKeyPress(const KeyEntry& key) { handlers_.OnPress(key); }
void Form1::OnKeyRelease(const KeyEntry& key) { handlers_.OnRelease(key); }
void Form1::OnPaneKeyDown(std::int16_t keyCode, std::int16_t modifierMask) {
    handlers_.OnPaneKeyDown(keyCode, modifierMask);
}
void Form1::OnPaneKeyUp(std::int16_t keyCode) { handlers_.OnPaneKeyUp(keyCode); }

bool Form1::OnPaneKeyTaken(std::int16_t keyCode, std::int16_t modifierMask) {
    // Backspace or Ctrl+Z right after a word was restored as it was typed puts the word back.
    const bool takesBack = (keyCode == VK_BACK && modifierMask == 0) || (keyCode == 'Z' && modifierMask == 2);
    return takesBack && asYouType_.TakeBackTypedChange(pane_);
}

void Form1::OnPaneCharacter(wchar_t character) { asYouType_.CharacterTyped(pane_, static_cast<char16_t>(character)); }

void Form1::OnPaneChanged() { asYouType_.PaneChanged(); }

bool Form1::OnContextMenu(HWND from, POINT screen) {
    if (from != text1_ || text1_ == nullptr) return false;
    CHARRANGE selection{};
    ::SendMessageW(text1_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    std::size_t position = static_cast<std::size_t>(selection.cpMin);
    if (screen.x == -1 && screen.y == -1) {
        // From the keyboard: below the caret's line, so that the word stays in view.
        POINTL caret{};
        ::SendMessageW(text1_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&caret), selection.cpMin);
        screen = {caret.x, caret.y + ::MulDiv(kEditPaneFontTwips, dpi_, kTwipsPerPoint * 72) * 5 / 4};
        ::ClientToScreen(text1_, &screen);
    } else {
        POINTL client{screen.x, screen.y};
        ::ScreenToClient(text1_, reinterpret_cast<POINT*>(&client));
        position = static_cast<std::size_t>(::SendMessageW(text1_, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&client)));
    }

    const std::optional<WordForms> forms = FormsAt(restorer_, pane_, position);
    PaneMenuState menu;
    if (forms)
        for (const auto& form : forms->forms) menu.forms.emplace_back(form.begin(), form.end());
    menu.hasSelection = selection.cpMax > selection.cpMin;
    menu.canPaste = ::SendMessageW(text1_, EM_CANPASTE, 0, 0) != 0;
    menu.restoringUsable = restorer_.Usable();
    menu.asYouType = asYouType_.On();
    RunPaneCommand(ShowPaneMenu(Hwnd(), screen, menu), forms);
    return true;
}

void Form1::RunPaneCommand(int command, const std::optional<WordForms>& forms) {
    if (text1_ == nullptr) return;
    switch (command) {
        case kPaneNone: return;
        case kPaneCut: ::SendMessageW(text1_, WM_CUT, 0, 0); return;
        case kPaneCopy: ::SendMessageW(text1_, WM_COPY, 0, 0); return;
        case kPanePaste: ::SendMessageW(text1_, WM_PASTE, 0, 0); return;
        case kPaneSelectAll: ::SendMessageW(text1_, EM_SETSEL, 0, -1); return;
        case kPaneRestore: RestorePolishLetters(); return;
        case kPaneAsYouType: SwitchAsYouType(); return;
        default:
            if (forms && command >= kPaneFirstForm)
                UseForm(pane_, *forms, static_cast<std::size_t>(command - kPaneFirstForm));
            return;
    }
}

void Form1::SwitchAsYouType() {
    asYouType_.Switch(!asYouType_.On());
    std::wstring why;
    // Said once, as the lexicon's trouble is: the choice still holds until the keyboard closes.
    if (!host_.SaveAsYouType(asYouType_.On(), why) && !std::exchange(settingProblemReported_, true))
        host_.ReportProblem(Hwnd(), L"\"Polish letters as you type\" stays as chosen until the keyboard is closed, "
                                    L"but it could not be kept for the next start: " + why);
}

void Form1::ShowFace(const KeyEntry& key, KeyFace face) { surface_.ShowFace(key, face); }
void Form1::HideFace(const KeyEntry& key, KeyFace face) { surface_.HideFace(key, face); }

void Form1::Empty() {
    // Another program may hold the clipboard for a moment.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (::OpenClipboard(Hwnd())) {
            ::EmptyClipboard();
            ::CloseClipboard();
            return;
        }
        ::Sleep(1);
    }
}

int RunMessageLoop(Form1& form, GetMessageFunction getMessage) {
    MSG msg{};
    for (;;) {
        const BOOL got = getMessage(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);  // WM_QUIT
        if (got == -1) return EXIT_FAILURE;                  // msg holds nothing
        if (!form.PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

}  // namespace vantrel::win32
