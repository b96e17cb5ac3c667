#include <gtest/gtest.h>

#include "fake_window_ports.h"

namespace vantrel::testing {
namespace {

using TypingKeysTest = KeyHandlersTest;

TEST_F(TypingKeysTest, PressShowsThePressedFaceAndDoesNothingElse) {
    const std::pair<const char*, CallLog> cases[] = {
        {"R4C8", {"show R4C8d", "hide R4C8s", "hide R4C8"}},
        {"R3C5", {"show R3C5d", "hide R3C5p", "hide R3C5"}},
        {"R2C2", {"show R2C2d", "hide R2C2"}},
        {"R3C14", {"show R3C14d", "hide R3C14"}},
    };
    for (const auto& [id, expected] : cases) {
        Press(id);
        EXPECT_EQ(TakeLog(), expected) << id;
        EXPECT_EQ(faces.Visible(id), FaceSet{KeyFace::Pressed});
    }
    EXPECT_TRUE(system.events.empty());
    EXPECT_EQ(pane.text, L"");
}

TEST_F(TypingKeysTest, CharacterReleaseReadsTheCaretFirstThenTypesAtIt) {
    pane.Set(L"ab", 1, 1);
    EXPECT_EQ(LogOfRelease("R4C8"), (CallLog{"show R4C8", "hide R4C8s", "hide R4C8d", "focus", "select 1 0", "replace u"}));
    EXPECT_EQ(state.caretAtClick, 1);
    EXPECT_EQ(pane.text, L"aub");
    EXPECT_EQ(pane.caret, 2);
    EXPECT_EQ(faces.Visible("R4C8"), FaceSet{KeyFace::Normal});
}

struct PairCase {
    const char* key;
    std::wstring shifted, unshifted;
};

// Caps Lock and the modifier mask of the pane's last key-down choose what a key types; Caps Lock
// swaps digit and punctuation pairs as well. Any mask but 0 and 1 types nothing.
TEST_F(TypingKeysTest, CapsLockAndTheLastModifierMaskChooseTheMember) {
    const PairCase keys[] = {{"R4C8", L"U", L"u"}, {"R2C2", L"!", L"1"}, {"R6C9", L"<", L","},
                             {"R4C12", L"{", L"["}, {"R3C2", L"\u0104", L"\u0105"}};
    for (const PairCase& key : keys) {
        for (const bool caps : {false, true}) {
            for (std::int16_t mask = 0; mask <= 7; ++mask) {
                SCOPED_TRACE(std::string(key.key) + (caps ? " caps" : "") + " mask " + std::to_string(mask));
                SetCapsLock(caps);
                state.lastShift = mask;
                pane.Set(L"xy", 1, 1);
                pane.focused = false;
                Click(key.key);
                EXPECT_EQ(state.capsState, caps ? -1 : 0);
                std::wstring expected = L"xy";
                if (mask <= 1) expected.insert(1, (mask == 1) != caps ? key.shifted : key.unshifted);
                EXPECT_EQ(pane.text, expected);
                EXPECT_EQ(pane.caret, mask <= 1 ? 2 : 1) << "caret after the inserted character, or unmoved";
                EXPECT_EQ(pane.focused, mask <= 1);
                EXPECT_EQ(faces.Visible(key.key), FaceSet{KeyFace::Normal});
            }
        }
    }
}

TEST_F(TypingKeysTest, PolishLetterInsertsItsHolderBeforeTheSelection) {
    pane.Set(L"abc", 1, 2);  // "b" selected
    Click("R3C5");
    EXPECT_EQ(pane.text, L"a\u0142bc");
    EXPECT_EQ(pane.anchor, 2);
    EXPECT_EQ(pane.caret, 2);
    state.lastShift = 1;
    Click("R3C10");
    EXPECT_EQ(pane.text, L"a\u0142\u017Bbc");
    const CallLog log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "snippet 44"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "snippet 9"), 1);
}

TEST_F(TypingKeysTest, OnScreenLatchesDoNotShiftTheTypingKeys) {
    state.shiftLatch = state.ctrlLatch = state.altLatch = 1;
    Click("R4C8");
    EXPECT_EQ(pane.text, L"u");
}

TEST_F(TypingKeysTest, CommandKeySendsItsKeystrokeAndLeavesThePaneAlone) {
    pane.Set(L"abc", 2, 2);
    EXPECT_EQ(LogOfRelease("R3C14"), (CallLog{"show R3C14", "hide R3C14d"}));
    ASSERT_EQ(system.events.size(), 2u);
    EXPECT_EQ(system.events[0].virtualKey, 0x08);
    EXPECT_EQ(system.events[1].flags & kKeyEventKeyUp, kKeyEventKeyUp);
    EXPECT_EQ(pane.text, L"abc") << "only the pane's own handling of Backspace deletes";
    EXPECT_FALSE(pane.focused);
}

TEST(ChoosePairMember, FollowsTheTable) {
    EXPECT_EQ(ChoosePairMember(0, 1), PairMember::Shifted);
    EXPECT_EQ(ChoosePairMember(0, 0), PairMember::Unshifted);
    EXPECT_EQ(ChoosePairMember(-1, 1), PairMember::Unshifted);
    EXPECT_EQ(ChoosePairMember(-1, 0), PairMember::Shifted);
    for (std::int16_t mask : {2, 3, 4, 5, 6, 7, -1, 8}) {
        EXPECT_EQ(ChoosePairMember(0, mask), std::nullopt) << mask;
        EXPECT_EQ(ChoosePairMember(-1, mask), std::nullopt) << mask;
    }
}

}  // namespace
}  // namespace vantrel::testing
