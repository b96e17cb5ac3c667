// The keyboard services over the real system, with the keyboard window's pane focused.
#include <gtest/gtest.h>

#include <richedit.h>

#include <iterator>
#include <optional>

#include "form1_fixture.h"
#include "keyboard/core/keyboard_services.h"
#include "keyboard/tests/support/recording_hook.h"
#include "keyboard/tests/support/system_state_guards.h"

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
    const CapsLockGuard capsLock;
    const std::int16_t before = services.IsCapsLockOn();
    services.ToggleCapsLock();
    Pump();
    EXPECT_EQ(services.IsCapsLockOn(), before == 0 ? -1 : 0);
    services.ToggleCapsLock();
    Pump();
    EXPECT_EQ(services.IsCapsLockOn(), before);
}

// Every key event on its way into the system, as low-level hooks, remote sessions and virtual
// machines see it; those of the keys the test sends.
std::optional<KBDLLHOOKSTRUCT> SentKeyEvent(int, WPARAM, LPARAM lParam) {
    const auto& event = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    for (DWORD key : {VK_CAPITAL, VK_HOME, VK_BACK, VK_RIGHT})
        if (event.vkCode == key) return event;
    return std::nullopt;
}

TEST_F(ServicesInWindowTest, SynthesisedKeysArriveWithTheirOwnScanCodes) {
    Open();
    const CapsLockGuard capsLock;
    const std::int16_t before = services.IsCapsLockOn();
    const RecordingHook<KBDLLHOOKSTRUCT> hook(WH_KEYBOARD_LL, &SentKeyEvent);
    ASSERT_TRUE(hook.Hooked());

    services.ToggleCapsLock();
    ASSERT_TRUE(services.SendKeystrokes("{HOME}{BS}{RIGHT}"));
    Pump();

    struct Expected {
        DWORD virtualKey;
        DWORD scanCode;
        bool extended;
    };
    // Caps Lock is 0x3A and not extended; 0x45 would be Num Lock. Home and the arrows are the
    // navigation block's, which are extended; Backspace is not.
    const Expected keys[] = {{VK_CAPITAL, 0x3A, false}, {VK_HOME, 0x47, true}, {VK_BACK, 0x0E, false},
                             {VK_RIGHT, 0x4D, true}};
    ASSERT_EQ(hook.Events().size(), 2 * std::size(keys)) << "one press and one release of each, in order";
    for (std::size_t i = 0; i < hook.Events().size(); ++i) {
        const KBDLLHOOKSTRUCT& event = hook.Events()[i];
        const Expected& key = keys[i / 2];
        SCOPED_TRACE(key.virtualKey);
        EXPECT_EQ(event.vkCode, key.virtualKey);
        EXPECT_EQ(event.scanCode, key.scanCode);
        EXPECT_EQ(event.scanCode, ::MapVirtualKeyW(key.virtualKey, MAPVK_VK_TO_VSC)) << "the layout's own";
        EXPECT_EQ((event.flags & LLKHF_EXTENDED) != 0, key.extended);
        EXPECT_EQ((event.flags & LLKHF_UP) != 0, i % 2 == 1);
        EXPECT_NE(event.flags & LLKHF_INJECTED, 0u);
    }
    EXPECT_EQ(services.IsCapsLockOn(), before == 0 ? -1 : 0) << "Caps Lock toggled once";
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
