#include <gtest/gtest.h>

#include "fake_window_ports.h"

namespace vantrel::testing {
namespace {

constexpr std::int16_t kVkA = 0x41, kVkS = 0x53, kVkShift = 0x10, kVkLeft = 0x25;

// At every key-up each modifier key that is up shows normal, whatever it showed.
CallLog ModifiersUpThen(const CallLog& rest) {
    CallLog calls;
    for (const char* key : {"R6C1", "R6C13", "R7C1", "R7C9", "R7C3", "R7C5"}) {
        calls.push_back("show " + std::string(key));
        calls.push_back("hide " + std::string(key) + "d");
    }
    calls.insert(calls.end(), rest.begin(), rest.end());
    return calls;
}

class MirroringTest : public KeyHandlersTest {
protected:
    void Down(std::int16_t code, std::int16_t mask = 0) { handlers.OnPaneKeyDown(code, mask); }
    void Up(std::int16_t code) { handlers.OnPaneKeyUp(code); }
    CallLog FaceCalls() {
        CallLog calls;
        for (const std::string& call : TakeLog())
            if (call.starts_with("show") || call.starts_with("hide")) calls.push_back(call);
        return calls;
    }
};

TEST_F(MirroringTest, AKeyShowsPressedAtKeyDownAndNormalAtKeyUp) {
    pane.Set(L"hello", 2, 2);
    Down(kVkA, 1);
    EXPECT_EQ(TakeLog(), (CallLog{"show R5C2d", "hide R5C2s", "hide R5C2"}));
    EXPECT_EQ(state.lastKeyCode, kVkA);
    EXPECT_EQ(state.lastShift, 1);
    Up(kVkA);
    // Tab is up: its key shows normal and the pane keeps the focus; the caret stays.
    EXPECT_EQ(TakeLog(), ModifiersUpThen({"show R4C1", "hide R4C1d", "focus", "show R5C2", "hide R5C2s",
                                          "hide R5C2d"}));
    EXPECT_EQ(state.caretAtKeyUp, 2);
    EXPECT_EQ(state.lastKeyCode, 0);
    EXPECT_EQ(state.lastShift, 0);
}

TEST_F(MirroringTest, ModifierAndTabKeysFollowTheirProbes) {
    struct Case {
        int held;
        const char* shown;
    };
    const Case cases[] = {{0xA0, "R6C1"}, {0xA1, "R6C13"}, {0xA2, "R7C1"}, {0xA3, "R7C9"},
                          {0xA4, "R7C3"}, {0xA5, "R7C5"}, {0x09, "R4C1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        HoldKey(c.held, true);
        Down(0x10);
        EXPECT_EQ(FaceCalls(), (CallLog{"show " + std::string(c.shown) + "d", "hide " + std::string(c.shown)}))
            << "only the held key, and not the generic code 16";
        Up(0x10);
        EXPECT_EQ(faces.Visible(c.shown), FaceSet{KeyFace::Pressed}) << "still held at the key-up";
        HoldKey(c.held, false);
        Up(0x10);
        EXPECT_EQ(faces.Visible(c.shown), FaceSet{KeyFace::Normal});
        TakeLog();
    }
}

TEST_F(MirroringTest, WhileTabIsHeldItsKeyStaysPressed) {
    HoldKey(0x09, true);
    Down(kVkA);
    TakeLog();
    Up(kVkA);
    EXPECT_EQ(TakeLog(), ModifiersUpThen({"show R5C2", "hide R5C2s", "hide R5C2d"}));
    EXPECT_EQ(faces.Visible("R4C1"), FaceSet{KeyFace::Pressed});
}

TEST_F(MirroringTest, AnOnScreenLatchKeepsItsPairAlone) {
    struct Case {
        std::int16_t StateRecord::*latch;
        int left, right;
        const char *leftKey, *rightKey;
    };
    const Case cases[] = {{&StateRecord::shiftLatch, 0xA0, 0xA1, "R6C1", "R6C13"},
                          {&StateRecord::ctrlLatch, 0xA2, 0xA3, "R7C1", "R7C9"},
                          {&StateRecord::altLatch, 0xA4, 0xA5, "R7C3", "R7C5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftKey);
        system.asyncStates.clear();
        for (int vk = 0xA0; vk <= 0xA5; ++vk) HoldKey(vk, true);
        state.*c.latch = 1;
        Down(0x10);
        EXPECT_EQ(faces.Visible(c.leftKey), FaceSet{KeyFace::Normal});
        EXPECT_EQ(faces.Visible(c.rightKey), FaceSet{KeyFace::Normal});
        for (const Case& other : cases) {
            if (other.latch == c.latch) continue;
            EXPECT_EQ(faces.Visible(other.leftKey), FaceSet{KeyFace::Pressed}) << "other pairs still follow";
            EXPECT_EQ(faces.Visible(other.rightKey), FaceSet{KeyFace::Pressed});
        }
        system.asyncStates.clear();
        Up(0x10);
        for (const Case& other : cases) EXPECT_EQ(faces.Visible(other.rightKey), FaceSet{KeyFace::Normal});
        state.*c.latch = 0;
    }
}

TEST_F(MirroringTest, KeysOutsideTheTableChangeNoFaceButAreRecorded) {
    // Numeric-keypad 1, right Windows key, Pause, and the generic Shift, Ctrl and Alt codes.
    for (std::int16_t code : {0x61, 0x5C, 0x13, 0x10, 0x11, 0x12}) {
        Down(code, 2);
        EXPECT_EQ(FaceCalls(), CallLog{}) << code;
        EXPECT_EQ(state.lastKeyCode, code);
        EXPECT_EQ(state.lastShift, 2);
        Up(code);
        EXPECT_EQ(FaceCalls(), ModifiersUpThen({"show R4C1", "hide R4C1d"})) << code;
    }
    // The copy keys and the Polish letters mirror no physical key at all.
    for (const KeyEntry& key : KeyTable()) {
        if (key.row == 3 && key.column <= 11) {
            EXPECT_EQ(key.physical.kind, PhysicalKind::None) << key.id;
        }
    }
    Down(0x0D);  // the keypad's Enter shares its code with Enter
    EXPECT_EQ(faces.Visible("R5C13"), FaceSet{KeyFace::Pressed});
}

// Press A, press S, release A: the key released is the one that comes back.
TEST_F(MirroringTest, OverlappingKeysEachComeBackAtTheirOwnKeyUp) {
    Down(kVkA);
    Down(kVkS);
    Up(kVkA);
    EXPECT_EQ(faces.Visible("R5C2"), FaceSet{KeyFace::Normal});
    EXPECT_EQ(faces.Visible("R5C3"), FaceSet{KeyFace::Pressed}) << "S is still held";
    EXPECT_EQ(state.lastKeyCode, 0);
    EXPECT_EQ(state.lastShift, 0);
    Up(kVkS);
    EXPECT_EQ(faces.Visible("R5C3"), FaceSet{KeyFace::Normal});
}

// A selection made with Shift and the arrows, right to left: the key-ups leave it, caret end
// included, so that the next Shift+Left goes on selecting.
TEST_F(MirroringTest, KeyUpsLeaveTheSelectionAsTheKeysLeftIt) {
    pane.Set(L"hello", 5, 5);
    Down(kVkShift, 1);
    Down(kVkLeft, 1);
    pane.caret = 4;
    Up(kVkLeft);
    Down(kVkLeft, 1);
    pane.caret = 3;
    Up(kVkLeft);
    Up(kVkShift);
    EXPECT_EQ(pane.anchor, 5);
    EXPECT_EQ(pane.caret, 3);
    EXPECT_EQ(state.caretAtKeyUp, 3);
    for (const std::string& call : TakeLog()) EXPECT_FALSE(call.starts_with("select")) << call;
}

}  // namespace
}  // namespace vantrel::testing
