// Real input for tests: mouse buttons at a key's place on the screen and key events, sent with
// SendInput as a person's mouse and keyboard would send them. Keys are found by the key table's
// rectangle, scaled to the window's DPI and mapped from its client area to the screen, so the
// tests hold however the window draws its keys.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cwctype>
#include <initializer_list>
#include <vector>

#include "keyboard/core/key_table.h"
#include "keyboard/core/window_geometry.h"

namespace vantrel::testing {

enum class Button { Left, Right, Middle };

// The centre of a key on the screen.
inline POINT KeyCentre(HWND window, int dpi, const KeyEntry& key) {
    const PixelRect rect = ScaleRect(key.rect, dpi);
    POINT centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    ::ClientToScreen(window, &centre);
    return centre;
}

inline bool SendOne(INPUT input) { return ::SendInput(1, &input, sizeof(INPUT)) == 1; }

inline bool MoveMouse(POINT to) {
    if (!::SetCursorPos(to.x, to.y)) return false;
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;  // no distance: the window under the pointer learns it is there
    return SendOne(move);
}

inline DWORD ButtonFlag(Button button, bool down) {
    switch (button) {
        case Button::Left: return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        case Button::Right: return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        case Button::Middle: return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    }
    return 0;
}

inline bool MouseButton(Button button, bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = ButtonFlag(button, down);
    return SendOne(input);
}

// Several raw mouse events (MOUSEEVENTF_...) sent in one go, as one burst of input.
inline bool MouseButtons(std::initializer_list<DWORD> flags) {
    std::vector<INPUT> inputs;
    for (DWORD f : flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = f;
        inputs.push_back(input);
    }
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// A button going down or up at a point of the screen, the place carried by the event itself:
// what another program's window sees does not depend on when it learns where the pointer went.
inline bool MouseButtonAt(POINT at, Button button, bool down) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((static_cast<LONGLONG>(at.x) * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((static_cast<LONGLONG>(at.y) * 65536 + height - 1) / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | ButtonFlag(button, down);
    return SendOne(input);
}

// A key of the real keyboard going down or up. The right-hand Ctrl and Alt and the navigation
// block are extended keys. (Wine reports a synthesised right Shift as the left one.)
inline bool KeyboardKey(WORD virtualKey, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    switch (virtualKey) {
        case VK_RCONTROL:
        case VK_RMENU:
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY; break;
        default: break;
    }
    if (!down) input.ki.dwFlags |= KEYEVENTF_KEYUP;
    return SendOne(input);
}

// A character typed on the real keyboard: letters (capitals with Shift), space, '.' and ','.
inline bool TypeCharacter(wchar_t c) {
    const bool capital = c >= L'A' && c <= L'Z';
    const WORD key = c == L' ' ? VK_SPACE : c == L'.' ? VK_OEM_PERIOD : c == L',' ? VK_OEM_COMMA
                                                                                  : static_cast<WORD>(towupper(c));
    bool sent = !capital || KeyboardKey(VK_SHIFT, true);
    sent = KeyboardKey(key, true) && KeyboardKey(key, false) && sent;
    return (!capital || KeyboardKey(VK_SHIFT, false)) && sent;
}

// Every key and button that the system regards as held down now.
inline std::vector<int> KeysHeldDown() {
    std::vector<int> held;
    for (int vk = 1; vk < 256; ++vk)
        if (::GetAsyncKeyState(vk) & 0x8000) held.push_back(vk);
    return held;
}

}  // namespace vantrel::testing
