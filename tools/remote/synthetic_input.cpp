#include "tools/remote/synthetic_input.h"

namespace vantrel::remote {

namespace {

// A coordinate of the primary screen in the 0..65535 range of absolute mouse input: the first
// value that maps back to the pixel.
LONG Absolute(LONG pixel, int extent) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

}  // namespace

bool ClickAt(POINT screenPoint) {
    if (!::SetCursorPos(screenPoint.x, screenPoint.y)) return false;
    // Each button event carries its place: a program in another process takes the click where
    // it was meant even if the pointer's move reaches it later.
    INPUT click[2] = {};
    for (INPUT& input : click) {
        input.type = INPUT_MOUSE;
        input.mi.dx = Absolute(screenPoint.x, ::GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = Absolute(screenPoint.y, ::GetSystemMetrics(SM_CYSCREEN));
    }
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return ::SendInput(2, click, sizeof(INPUT)) == 2;
}

bool ClickMiddleOf(HWND window) {
    RECT rect{};
    if (!::GetWindowRect(window, &rect)) return false;
    return ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

bool PressKey(WORD virtualKey) {
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = virtualKey;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return ::SendInput(2, key, sizeof(INPUT)) == 2;
}

bool PressKeyWith(WORD modifier, WORD virtualKey) {
    INPUT keys[4] = {};
    for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[3].ki.wVk = modifier;
    keys[1].ki.wVk = keys[2].ki.wVk = virtualKey;
    keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    return ::SendInput(4, keys, sizeof(INPUT)) == 4;
}

}  // namespace vantrel::remote
