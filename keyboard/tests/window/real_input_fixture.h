// The keyboard window driven by real input: mouse buttons on its keys, key events into its pane.
#pragma once

#include <gtest/gtest.h>
#include <richedit.h>

#include <string>
#include <string_view>

#include "form1_fixture.h"
#include "keyboard/tests/support/real_input.h"
#include "keyboard/tests/support/system_state_guards.h"
#include "keyboard/win32/rich_edit_pane.h"

namespace vantrel::testing {

class RealInputTest : public Form1Test {
protected:
    void SetUp() override {
        Open();
        ASSERT_EQ(::GetFocus(), form->Text1());
        ASSERT_TRUE(KeysHeldDown().empty()) << "a key was left held before this test";
    }
    void TearDown() override {
        // Nothing stays held for the tests that follow, whatever this one did. Only what is held
        // is let go: a right button let go over the pane that never went down would open its menu.
        for (int vk : KeysHeldDown()) {
            if (vk == VK_LBUTTON) MouseButton(Button::Left, false);
            else if (vk == VK_RBUTTON) MouseButton(Button::Right, false);
            else if (vk == VK_MBUTTON) MouseButton(Button::Middle, false);
            else KeyboardKey(static_cast<WORD>(vk), false);
        }
        Settle();
        Form1Test::TearDown();
    }

    // Lets the window take and handle every input event sent so far, and the events its
    // handlers synthesised in turn: until its queue has stayed empty for `quietRounds` looks.
    void Settle(int quietRounds = 3) {
        int quiet = 0;
        for (int round = 0; round < 500 && quiet < quietRounds; ++round) {
            form->DoEvents();
            quiet = ::GetQueueStatus(QS_ALLINPUT) == 0 ? quiet + 1 : 0;
            if (quiet > 0) ::Sleep(1);
        }
    }

    const KeyEntry& Entry(std::string_view id) { return *FindKey(id); }
    POINT Centre(std::string_view id) { return KeyCentre(form->Hwnd(), form->Dpi(), Entry(id)); }

    void Press(std::string_view id, Button button = Button::Left) {
        MouseButtonAt(Centre(id), button, true);
        Settle();
    }
    void Release(Button button = Button::Left) {
        MouseButton(button, false);
        Settle();
    }
    void Click(std::string_view id, Button button = Button::Left) {
        Press(id, button);
        Release(button);
    }
    void Type(std::initializer_list<std::string_view> ids) {
        for (std::string_view id : ids) Click(id);
    }

    void KeyDown(WORD vk) {
        KeyboardKey(vk, true);
        Settle();
    }
    void KeyUp(WORD vk) {
        KeyboardKey(vk, false);
        Settle();
    }
    void Stroke(WORD vk) {
        KeyDown(vk);
        KeyUp(vk);
    }

    FaceSet Faces(std::string_view id) { return form->Keys().VisibleFaces(Entry(id)); }
    // Every key that does not show its normal face alone, by identifier.
    std::string KeysNotNormal() {
        std::string ids;
        for (const KeyEntry& key : KeyTable())
            if (form->Keys().VisibleFaces(key) != FaceSet{KeyFace::Normal}) ids += std::string(key.id) + " ";
        return ids;
    }

    std::wstring Text() { return win32::WindowText(form->Text1()); }
    void SetText(const wchar_t* text, LONG anchor, LONG caret) {
        ::SetWindowTextW(form->Text1(), text);
        ::SendMessageW(form->Text1(), EM_SETSEL, anchor, caret);
    }
    CHARRANGE Selection() {
        CHARRANGE range{};
        ::SendMessageW(form->Text1(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    }
};

}  // namespace vantrel::testing
