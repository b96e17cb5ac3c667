// The keyboard window driven as a person drives it for restoring Polish letters: the pane's
// context menu opened with the mouse or the keyboard, keys typed on the real keyboard, the pane's
// text and formatting read back. The window reads the restorer's small fixture lexicon beside
// the tests.
#pragma once

#include <gtest/gtest.h>

#include <richedit.h>

#include <functional>
#include <string>
#include <vector>

#include "form1_fixture.h"
#include "keyboard/win32/rich_edit.h"

namespace vantrel::testing {

struct MenuItem {
    std::wstring text;  // empty for a separator
    bool grayed = false;
    bool checked = false;
};

// Runs `act` once a popup menu shows, from inside the menu's own modal loop (a thread timer
// fires there), with the menu's items as they stand.
class MenuProbe {
public:
    explicit MenuProbe(std::function<void(const std::vector<MenuItem>&)> act) {
        act_ = std::move(act);
        seen_ = false;
        timer_ = ::SetTimer(nullptr, 0, 50, &MenuProbe::Tick);
    }
    ~MenuProbe() { ::KillTimer(nullptr, timer_); }
    static bool Seen() { return seen_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (seen_) return;
        HWND menuWindow = ::FindWindowW(L"#32768", nullptr);
        if (menuWindow == nullptr || !::IsWindowVisible(menuWindow)) return;
        auto menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        if (menu == nullptr) return;
        seen_ = true;
        std::vector<MenuItem> items;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t text[128] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
            info.dwTypeData = text;
            info.cch = 127;
            ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
            items.push_back({(info.fType & MFT_SEPARATOR) ? L"" : text, (info.fState & MFS_GRAYED) != 0,
                             (info.fState & MFS_CHECKED) != 0});
        }
        act_(items);
    }

    static inline std::function<void(const std::vector<MenuItem>&)> act_;
    static inline bool seen_ = false;
    UINT_PTR timer_ = 0;
};

inline void Keys(std::initializer_list<WORD> keys) {
    for (WORD key : keys) {
        KeyboardKey(key, true);
        KeyboardKey(key, false);
    }
}

// Picks the menu item with this mnemonic, as a person does from the keyboard.
inline std::function<void(const std::vector<MenuItem>&)> Choose(WORD mnemonic, std::vector<MenuItem>* seen = nullptr) {
    return [=](const std::vector<MenuItem>& items) {
        if (seen != nullptr) *seen = items;
        Keys({mnemonic});
    };
}

class RestoringWindowTest : public Form1Test {
protected:
    HWND Pane() const { return form->Text1(); }
    std::wstring PaneText() const { return win32::WindowText(Pane()); }

    // The pane's text as rich text streamed in (the way snippets and pastes arrive).
    void SetPaneRtf(const std::string& rtf) {
        ::SetWindowTextW(Pane(), L"");
        ::SendMessageW(Pane(), EM_SETSEL, 0, 0);
        win32::ReplaceSelectionWithRtf(Pane(), rtf);
        ::SendMessageW(Pane(), EM_EMPTYUNDOBUFFER, 0, 0);
    }

    void Select(long begin, long end) { ::SendMessageW(Pane(), EM_SETSEL, begin, end); }
    CHARRANGE Selection() const {
        CHARRANGE range{};
        ::SendMessageW(Pane(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    }
    bool AllBold(long begin, long end) {
        const CHARRANGE kept = Selection();
        Select(begin, end);
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        ::SendMessageW(Pane(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        ::SendMessageW(Pane(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
        return (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
    }

    // The menu from the keyboard (Shift+F10, or the context-menu key), with `act` run on it.
    void MenuFromKeyboard(std::function<void(const std::vector<MenuItem>&)> act, bool menuKey = false) {
        ::SetFocus(Pane());
        MenuProbe probe(std::move(act));
        if (menuKey) {
            Keys({VK_APPS});
        } else {
            KeyboardKey(VK_SHIFT, true);
            Keys({VK_F10});
            KeyboardKey(VK_SHIFT, false);
        }
        Pump(30);
        EXPECT_TRUE(MenuProbe::Seen()) << "no menu showed";
    }

    // The menu from a right click on character `position`.
    void MenuAt(long position, std::function<void(const std::vector<MenuItem>&)> act) {
        POINTL at{};
        ::SendMessageW(Pane(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), position);
        POINT screen{at.x + 2, at.y + 4};
        ::ClientToScreen(Pane(), &screen);
        MenuProbe probe(std::move(act));
        MouseButtonAt(screen, Button::Right, true);
        MouseButtonAt(screen, Button::Right, false);
        Pump(30);
        EXPECT_TRUE(MenuProbe::Seen()) << "no menu showed";
    }

    // Typed on the real keyboard: letters, spaces, '.' and ','.
    void TypeOnKeyboard(std::wstring_view text) {
        for (wchar_t c : text) {
            TypeCharacter(c);
            Pump(2);
        }
        Pump();
    }
};

}  // namespace vantrel::testing
