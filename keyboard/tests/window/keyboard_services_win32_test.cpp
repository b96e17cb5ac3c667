// The keyboard services over the real system, with the keyboard window's pane focused.
#include <gtest/gtest.h>

#include <richedit.h>

#include "form1_fixture.h"
#include "keyboard/core/keyboard_services.h"

namespace vantrel::testing {
namespace {

class ServicesInWindowTest : public Form1Test {
protected:
    void SetPaneText(const wchar_t* text, int caret) {
        ::SetWindowTextW(form->Text1(), text);
        ::SendMessageW(form->Text1(), EM_SETSEL, caret, caret);
    }

    KeyboardServices services{system};
};

TEST_F(ServicesInWindowTest, SentKeysActOnThePaneOnceTheCallerHasReturned) {
    Open();
    struct Case {
        const wchar_t* before;
        int caret;
        const char* keys;
        const wchar_t* after;
    };
    const Case cases[] = {{L"abc", 3, "{BS}", L"ab"},
                          {L"abc", 1, "{DEL}", L"ac"},
                          {L"abc", 3, "{HOME}{DEL}", L"bc"},
                          {L"abc", 0, "{END}{BS}", L"ab"},
                          {L"abc", 3, "{LEFT}{LEFT}{BS}", L"bc"}};
    for (const Case& c : cases) {
        SetPaneText(c.before, c.caret);
        ASSERT_TRUE(services.SendKeystrokes(c.keys));
        EXPECT_EQ(win32::WindowText(form->Text1()), c.before) << "nothing happens before the events run";
        Pump();
        EXPECT_EQ(win32::WindowText(form->Text1()), c.after) << c.keys;
    }
}

TEST_F(ServicesInWindowTest, ToggleCapsLockFlipsTheLockOnceTheEventsHaveRun) {
    Open();
    const std::int16_t before = services.IsCapsLockOn();
    services.ToggleCapsLock();
    Pump();
    EXPECT_EQ(services.IsCapsLockOn(), before == 0 ? -1 : 0);
    services.ToggleCapsLock();
    Pump();
    EXPECT_EQ(services.IsCapsLockOn(), before);
}

void SendKey(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

// Wine's synthesised input reports the left key of a pair, so the right-hand probes are only
// seen to stay up here; the fake system covers them going down.
TEST_F(ServicesInWindowTest, ProbesFollowTheKeyHeldNow) {
    Open();
    struct Case {
        WORD key;
        std::int16_t (KeyboardServices::*probe)();
        std::int16_t (KeyboardServices::*otherProbe)();
    };
    const Case cases[] = {{VK_LSHIFT, &KeyboardServices::ShiftKey, &KeyboardServices::ShiftKeyR},
                          {VK_LCONTROL, &KeyboardServices::CtrlKey, &KeyboardServices::CtrlKeyR},
                          {VK_TAB, &KeyboardServices::TabKey, &KeyboardServices::AltKeyR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SendKey(c.key, false);
        Pump();
        EXPECT_EQ((services.*c.probe)(), -1);
        EXPECT_EQ((services.*c.otherProbe)(), 0);
        SendKey(c.key, true);
        Pump();
        EXPECT_EQ((services.*c.probe)(), 0);
    }
}

}  // namespace
}  // namespace vantrel::testing
