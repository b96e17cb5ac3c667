// Waits until a keyboard window has finished starting, then prints its outer rectangle on the
// screen as "left top width height". Used to take the window's picture.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "keyboard/win32/control_ids.h"
#include "tools/remote/keyboard_remote.h"

int wmain(int argc, wchar_t** argv) {
    const DWORD timeoutMs = argc > 1 ? static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) : 60000;
    const double deadline = vantrel::remote::NowMs() + timeoutMs;
    while (vantrel::remote::NowMs() < deadline) {
        HWND window = ::FindWindowW(vantrel::kForm1ClassName, vantrel::kForm1Title);
        if (window != nullptr && vantrel::remote::HoldersLoaded(window)) {
            ::Sleep(500);  // let the last paint of start-up reach the screen
            RECT rect{};
            ::GetWindowRect(window, &rect);
            std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
            return 0;
        }
        ::Sleep(50);
    }
    std::fprintf(stderr, "The keyboard window did not finish starting within %lu ms.\n", timeoutMs);
    return 1;
}
