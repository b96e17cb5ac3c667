// The edit pane's key-downs and key-ups, system keys (Alt combinations) included, handed to a
// listener before the pane itself handles them, and the characters it types, once it has.
// Swaps the pane's window procedure for as long as it lives, or until the pane goes.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vantrel::win32 {

class PaneKeyListener {
public:
    // `modifierMask`: 1 Shift, 2 Ctrl, 4 Alt, added together, as held at the event.
    virtual void OnPaneKeyDown(std::int16_t keyCode, std::int16_t modifierMask) = 0;
    virtual void OnPaneKeyUp(std::int16_t keyCode) = 0;
    // After OnPaneKeyDown: true when the key has done its work here, and the pane is then to see
    // neither it nor the character it would type.
    virtual bool OnPaneKeyTaken(std::int16_t, std::int16_t) { return false; }
    // A character the pane has just typed (or acted on: a backspace, a paragraph end).
    virtual void OnPaneCharacter(wchar_t) {}

protected:
    ~PaneKeyListener() = default;
};

// The 1/2/4 mask of the modifiers held as of the message being handled.
std::int16_t ModifierMaskNow();

class PaneKeyEvents {
public:
    PaneKeyEvents() = default;
    PaneKeyEvents(const PaneKeyEvents&) = delete;
    PaneKeyEvents& operator=(const PaneKeyEvents&) = delete;
    ~PaneKeyEvents() { Detach(); }

    bool Attach(HWND pane, PaneKeyListener& listener);
    void Detach();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND pane_ = nullptr;
    WNDPROC original_ = nullptr;
    PaneKeyListener* listener_ = nullptr;
    bool characterTaken_ = false;  // the next character belongs to a key taken by the listener
};

}  // namespace vantrel::win32
