#include <gtest/gtest.h>

#include "fake_window_ports.h"

namespace vantrel::testing {
namespace {

using ActionKeysTest = KeyHandlersTest;

FaceSet Only(KeyFace face) { return FaceSet{face}; }

TEST_F(ActionKeysTest, ShiftShowsTheSmallLettersWhileHeld) {
    for (const char* shift : {"R6C1", "R6C13"}) {
        SCOPED_TRACE(shift);
        Press("R4C8");  // a key that shows pressed when Shift goes down still ends up normal
        TakeLog();
        Press(shift);
        EXPECT_EQ(state.shiftLatch, 1);
        const CallLog pressed = TakeLog();
        ASSERT_EQ(pressed.size(), 2u + 35 * 3);
        EXPECT_EQ(pressed[0], "show " + std::string(shift) + "d");
        EXPECT_EQ(pressed[2], "show R3C2p");
        EXPECT_EQ(pressed[3], "hide R3C2d");
        EXPECT_EQ(pressed[4], "hide R3C2");
        EXPECT_EQ(pressed[2 + 8 * 3], "show R3C10p");
        EXPECT_EQ(pressed[2 + 9 * 3], "show R4C2s") << "the Polish letters first, then Q";
        EXPECT_EQ(pressed[2 + 19 * 3], "show R5C2s");
        EXPECT_EQ(pressed.back(), "hide R6C8");
        for (const KeyEntry* key : ShiftGroup()) EXPECT_EQ(faces.Visible(*key), Only(*SmallFaceOf(*key))) << key->id;
        EXPECT_EQ(faces.Visible(shift), Only(KeyFace::Pressed));

        Release(shift);
        const CallLog released = TakeLog();
        EXPECT_EQ(released[0], "show " + std::string(shift));
        EXPECT_EQ(released[2], "show R3C2");
        EXPECT_EQ(released[3], "hide R3C2d");
        EXPECT_EQ(released[4], "hide R3C2p");
        for (const KeyEntry* key : ShiftGroup()) EXPECT_EQ(faces.Visible(*key), Only(KeyFace::Normal)) << key->id;
        EXPECT_EQ(faces.Visible(shift), Only(KeyFace::Normal));
        EXPECT_EQ(state.shiftLatch, 0);
        EXPECT_EQ(faces.Visible(shift == std::string("R6C1") ? "R6C13" : "R6C1"), Only(KeyFace::Normal));
    }
    EXPECT_TRUE(system.events.empty()) << "Shift sends nothing to the system";
}

TEST_F(ActionKeysTest, CtrlAltAndWindowsKeysChangeOnlyTheirFacesAndLatches) {
    struct Case {
        const char* key;
        std::int16_t StateRecord::*latch;
    };
    const Case cases[] = {{"R7C1", &StateRecord::ctrlLatch}, {"R7C9", &StateRecord::ctrlLatch},
                          {"R7C3", &StateRecord::altLatch},  {"R7C5", &StateRecord::altLatch},
                          {"R7C2", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Press(c.key);
        EXPECT_EQ(TakeLog(), (CallLog{"show " + std::string(c.key) + "d", "hide " + std::string(c.key)}));
        if (c.latch) {
            EXPECT_EQ(state.*c.latch, 1);
        }
        Release(c.key);
        EXPECT_EQ(TakeLog(), (CallLog{"show " + std::string(c.key), "hide " + std::string(c.key) + "d"}));
        if (c.latch) {
            EXPECT_EQ(state.*c.latch, 0);
        }
    }
    EXPECT_TRUE(system.events.empty());
    EXPECT_EQ(state.shiftLatch, 0);
}

TEST_F(ActionKeysTest, SpaceSendsTheSpaceBarWithItsOwnScanCode) {
    Click("R7C4");
    EXPECT_EQ(system.events, (std::vector<KeyEventCall>{{0x20, 0x39, 0, 0}, {0x20, 0x39, kKeyEventKeyUp, 0}}));
    EXPECT_EQ(TakeLog(), (CallLog{"show R7C4d", "hide R7C4", "show R7C4", "hide R7C4d"}))
        << "neither the focus nor the caret is touched";
}

TEST_F(ActionKeysTest, CapsTogglesCapsLockAfterItsFace) {
    Press("R5C1");
    EXPECT_TRUE(system.events.empty());
    Release("R5C1");
    ASSERT_EQ(system.events.size(), 2u);
    EXPECT_EQ(system.events[0].virtualKey, 0x14);
    EXPECT_EQ(system.events[0].flags & kKeyEventKeyUp, 0u);
    EXPECT_EQ(system.events[1].virtualKey, 0x14);
    EXPECT_EQ(system.events[1].flags & kKeyEventKeyUp, kKeyEventKeyUp);
    EXPECT_EQ(faces.Visible("R5C1"), Only(KeyFace::Normal));
    EXPECT_EQ(state.capsState, 0) << "the typing keys read Caps Lock afresh";
}

TEST_F(ActionKeysTest, CopyKeySendsEveryKeyAndItsReleaseBeforeTheOnePump) {
    for (const char* copy : {"R3C1", "R3C11"}) {
        SCOPED_TRACE(copy);
        pane.Set(L"Za\u017C\u00F3\u0142\u0107", 2, 2);
        pane.focused = false;
        system.events.clear();
        Press(copy);
        Press("R5C2");  // A and C shown pressed, as the pane's key-downs would leave them
        Press("R6C4");
        TakeLog();
        std::vector<KeyEventCall> atPump;
        FaceSet copyFaceAtPump;
        events.onEvents = [&] {
            atPump = system.events;
            copyFaceAtPump = faces.Visible(copy);
            pane.Set(pane.text, 0, pane.TextLength());  // the pane's select-all
        };
        Release(copy);
        const std::vector<KeyEventCall> expected = {
            {0x11, 0, 0, 0},              {0x41, 1, 0, 0}, {0x11, 0, 0, 0}, {0x43, 1, 0, 0},
            {0x11, 0, kKeyEventKeyUp, 0}, {0x41, 1, kKeyEventKeyUp, 0}, {0x43, 1, kKeyEventKeyUp, 0}};
        EXPECT_EQ(atPump, expected) << "all seven events, A and C released, before events run";
        EXPECT_EQ(system.events, expected) << "and nothing after";
        EXPECT_EQ(copyFaceAtPump, Only(KeyFace::Pressed));
        const CallLog log = TakeLog();
        EXPECT_EQ(CallLog(log.begin(), log.begin() + 3), (CallLog{"focus", "empty clipboard", "do events"}));
        EXPECT_EQ(CallLog(log.begin() + 3, log.end()),
                  (CallLog{"show R5C2", "hide R5C2s", "hide R5C2d", "show R6C4", "hide R6C4s", "hide R6C4d",
                           "show " + std::string(copy), "hide " + std::string(copy) + "d", "focus", "select 6 0"}));
        EXPECT_EQ(pane.SelectionStart(), 6);
        EXPECT_EQ(pane.SelectionLength(), 0);
        events.onEvents = nullptr;
    }
}

TEST_F(ActionKeysTest, CopyingAnEmptyPaneLeavesTheClipboardEmpty) {
    Press("R3C1");
    events.onEvents = [&] { TakeLog(); };  // whatever the pane put on the clipboard
    Release("R3C1");
    const CallLog afterPump = TakeLog();
    ASSERT_FALSE(afterPump.empty());
    EXPECT_EQ(afterPump.front(), "empty clipboard");
}

TEST_F(ActionKeysTest, AWindowClosedWhileTheCopyKeyPumpsEventsKeepsTheCopy) {
    pane.Set(L"\u017C\u00F3\u0142w", 0, 0);
    Press("R3C1");
    events.onEvents = [&] {
        TakeLog();  // the pane's copy, then the window closes and the pane with it
        pane.Set(L"", 0, 0);
        events.windowClosed = true;
    };
    Release("R3C1");
    EXPECT_EQ(TakeLog(), CallLog{}) << "neither the clipboard nor the gone pane is touched";
    events.onEvents = nullptr;
    events.windowClosed = false;
}

TEST(ActionRoles, EverySpecialKeyHasOneAndNoOtherKeyHasAny) {
    for (const KeyEntry& key : KeyTable())
        EXPECT_EQ(ActionRoleOf(key).has_value(), key.action == KeyAction::Special) << key.id;
    EXPECT_EQ(ShiftGroup().size(), 35u);
}

}  // namespace
}  // namespace vantrel::testing
