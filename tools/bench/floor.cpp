// The floor of the start-up measurement: the least a program can do that opens one window with
// one rich-text pane. It notes when its main function starts, when its window is made and
// shown, and when that window has first painted, and answers kMsgGetStartupTicks as the
// keyboard does.
#include <windows.h>
#include <richedit.h>

#include "keyboard/win32/control_ids.h"

namespace {

// The same points as the keyboard's: launched, window made, shown, first events run (painted).
long long g_ticks[4] = {};

long long Now() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

LRESULT CALLBACK FloorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    if (message == vantrel::kMsgGetStartupTicks) return wParam < 4 ? static_cast<LRESULT>(g_ticks[wParam] & 0xFFFFFFFF) : 0;
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// As the keyboard's start-up lets its first events run: until none is waiting.
void RunWaitingEvents() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    g_ticks[0] = Now();
    ::LoadLibraryW(L"Msftedit.dll");
    WNDCLASSW wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"VantrelFloor";
    ::RegisterClassW(&wc);
    HWND window = ::CreateWindowExW(0, L"VantrelFloor", L"Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    502, 713, nullptr, nullptr, instance, nullptr);
    ::CreateWindowExW(0, MSFTEDIT_CLASS, L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 8, 8, 481, 393, window,
                      reinterpret_cast<HMENU>(1), instance, nullptr);
    g_ticks[1] = Now();
    ::ShowWindow(window, SW_SHOW);
    g_ticks[2] = Now();
    RunWaitingEvents();
    g_ticks[3] = Now();
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
