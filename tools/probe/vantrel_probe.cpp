// Waits until a keyboard window has finished starting, then prints its outer rectangle on the
// screen as "left top width height". Used to take the window's picture.
//
//   vantrel_probe [TIMEOUT_MS] [--menu TEXT CARET]
// With --menu, the pane is given TEXT, the caret goes to character CARET and the pane's context
// menu is opened there, as Shift+F10 opens it; the rectangle printed holds the window and the menu.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "keyboard/win32/control_ids.h"
#include "tools/remote/keyboard_remote.h"

namespace {

void OpenMenu(HWND window, const wchar_t* text, long caret, RECT& shown) {
    HWND pane = ::GetDlgItem(window, vantrel::kText1Id);
    ::SendMessageW(pane, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    ::SendMessageW(pane, EM_SETSEL, static_cast<WPARAM>(caret), caret);
    ::SetForegroundWindow(window);
    ::Sleep(300);
    ::PostMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane), MAKELPARAM(-1, -1));
    for (int i = 0; i < 100; ++i) {
        HWND menu = ::FindWindowW(L"#32768", nullptr);
        if (menu != nullptr && ::IsWindowVisible(menu)) {
            ::Sleep(500);  // its items drawn
            RECT rect{};
            ::GetWindowRect(menu, &rect);
            ::UnionRect(&shown, &shown, &rect);
            return;
        }
        ::Sleep(50);
    }
    std::fprintf(stderr, "The pane's menu did not open.\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const DWORD timeoutMs = argc > 1 ? static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) : 60000;
    const bool menu = argc > 4 && std::wstring(argv[2]) == L"--menu";
    const double deadline = vantrel::remote::NowMs() + timeoutMs;
    while (vantrel::remote::NowMs() < deadline) {
        HWND window = ::FindWindowW(vantrel::kForm1ClassName, vantrel::kForm1Title);
        if (window != nullptr && vantrel::remote::HoldersLoaded(window)) {
            ::Sleep(500);  // let the last paint of start-up reach the screen
            RECT rect{};
            ::GetWindowRect(window, &rect);
            if (menu) OpenMenu(window, argv[3], std::wcstol(argv[4], nullptr, 10), rect);
            std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
            return 0;
        }
        ::Sleep(50);
    }
    std::fprintf(stderr, "The keyboard window did not finish starting within %lu ms.\n", timeoutMs);
    return 1;
}
