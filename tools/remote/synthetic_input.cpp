#include "tools/remote/synthetic_input.h"

namespace vantrel::remote {

bool ClickAt(POINT screenPoint) {
    if (!::SetCursorPos(screenPoint.x, screenPoint.y)) return false;
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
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

}  // namespace vantrel::remote
