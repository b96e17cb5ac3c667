// Keys typed into the real window's pane, shown on its picture keys.
#include <gtest/gtest.h>

#include "real_input_fixture.h"

namespace vantrel::testing {
namespace {

using MirroringWindowTest = RealInputTest;

const FaceSet kNormal{KeyFace::Normal};
const FaceSet kPressed{KeyFace::Pressed};

TEST_F(MirroringWindowTest, AKeyShowsPressedWhileHeldInThePane) {
    const std::pair<WORD, const char*> cases[] = {{'A', "R5C2"}, {'7', "R2C8"}, {VK_F5, "R1C6"},
                                                  {VK_SPACE, "R7C4"}, {VK_OEM_1, "R5C11"}, {VK_HOME, "R1C14"}};
    for (const auto& [vk, id] : cases) {
        SCOPED_TRACE(id);
        KeyDown(vk);
        EXPECT_EQ(Faces(id), kPressed);
        EXPECT_EQ(KeysNotNormal(), std::string(id) + " ");
        KeyUp(vk);
        EXPECT_EQ(Faces(id), kNormal);
    }
    EXPECT_EQ(form->State().lastKeyCode, 0);
    EXPECT_EQ(form->State().lastShift, 0);
}

TEST_F(MirroringWindowTest, ModifiersShowTheirOwnSideOnly) {
    // Wine reports a synthesised right Shift as the left one; the core's tests cover R6C13.
    const std::pair<WORD, const char*> cases[] = {{VK_LSHIFT, "R6C1"},
                                                  {VK_LCONTROL, "R7C1"}, {VK_RCONTROL, "R7C9"},
                                                  {VK_LMENU, "R7C3"},    {VK_RMENU, "R7C5"}};
    for (const auto& [vk, id] : cases) {
        SCOPED_TRACE(id);
        KeyDown(vk);
        EXPECT_EQ(KeysNotNormal(), std::string(id) + " ");
        if (vk == VK_LMENU || vk == VK_RMENU) Stroke(VK_F13);  // so that letting Alt go opens no window menu
        KeyUp(vk);
        EXPECT_EQ(KeysNotNormal(), "");
    }
    // Shift stays shown while a letter comes and goes under it; the mask goes with the key-up.
    KeyDown(VK_LSHIFT);
    KeyDown('Q');
    EXPECT_EQ(form->State().lastShift, 1);
    KeyUp('Q');
    EXPECT_EQ(KeysNotNormal(), "R6C1 ");
    EXPECT_EQ(form->State().lastShift, 0);
    KeyUp(VK_LSHIFT);
    EXPECT_EQ(KeysNotNormal(), "");
}

TEST_F(MirroringWindowTest, KeysOutsideTheTableChangeNoFace) {
    for (WORD vk : {WORD(VK_NUMPAD1), WORD(VK_PAUSE), WORD(VK_F13)}) {
        KeyDown(vk);
        EXPECT_EQ(KeysNotNormal(), "") << vk;
        EXPECT_EQ(form->State().lastKeyCode, vk);
        KeyUp(vk);
    }
}

TEST_F(MirroringWindowTest, AnOnScreenModifierHeldKeepsItsPairFromThePhysicalKeys) {
    Press("R7C1");  // on-screen left Ctrl held with the mouse
    KeyDown(VK_RCONTROL);
    KeyDown(VK_LSHIFT);
    EXPECT_EQ(Faces("R7C1"), kPressed);
    EXPECT_EQ(Faces("R7C9"), kNormal) << "the Ctrl pair is left alone";
    EXPECT_EQ(Faces("R6C1"), kPressed) << "Shift still follows its key";
    KeyUp(VK_RCONTROL);
    KeyUp(VK_LSHIFT);
    EXPECT_EQ(Faces("R7C1"), kPressed);
    EXPECT_EQ(Faces("R6C1"), kNormal);
    Release();
    EXPECT_EQ(KeysNotNormal(), "");
    EXPECT_EQ(form->State().ctrlLatch, 0);
}

// Press A, press S, release A: A comes back and S, still held, stays pressed.
TEST_F(MirroringWindowTest, OverlappingKeysEachComeBackAtTheirOwnRelease) {
    KeyDown('A');
    KeyDown('S');
    KeyUp('A');
    EXPECT_EQ(Faces("R5C2"), kNormal);
    EXPECT_EQ(Faces("R5C3"), kPressed);
    KeyUp('S');
    EXPECT_EQ(KeysNotNormal(), "");
    EXPECT_EQ(Text(), L"as");
}

TEST_F(MirroringWindowTest, ShiftWithTheArrowsSelectsAndTheSelectionSurvivesTheKeyUps) {
    SetText(L"hello", 5, 5);
    KeyDown(VK_SHIFT);
    Stroke(VK_LEFT);
    Stroke(VK_LEFT);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Selection().cpMin, 3);
    EXPECT_EQ(Selection().cpMax, 5);
    KeyDown(VK_SHIFT);
    Stroke(VK_RIGHT);  // goes on from the caret end: one letter less
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Selection().cpMin, 4);
    EXPECT_EQ(Selection().cpMax, 5);
    Stroke('X');  // typing replaces the selection, as in any text box
    EXPECT_EQ(Text(), L"hellx");
    Stroke(VK_LEFT);
    Stroke(VK_LEFT);
    Stroke('Y');  // in the middle: the caret stays after the typed letter
    EXPECT_EQ(Text(), L"helylx");
    EXPECT_EQ(Selection().cpMin, 4);
    EXPECT_EQ(Selection().cpMax, 4);
}

TEST_F(MirroringWindowTest, CtrlAThenCtrlCOnTheRealKeyboardCopiesThePane) {
    SetText(L"Za\u017C\u00F3\u0142\u0107", 2, 2);
    ASSERT_TRUE(::OpenClipboard(form->Hwnd()));
    ::EmptyClipboard();
    ::CloseClipboard();
    KeyDown(VK_CONTROL);
    Stroke('A');
    Stroke('C');
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Selection().cpMin, 0);
    EXPECT_GE(Selection().cpMax, 6) << "all selected";
    ASSERT_TRUE(::OpenClipboard(form->Hwnd()));
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    const std::wstring copied = data ? static_cast<const wchar_t*>(::GlobalLock(data)) : L"";
    if (data) ::GlobalUnlock(data);
    ::CloseClipboard();
    EXPECT_EQ(copied, L"Za\u017C\u00F3\u0142\u0107");
}

}  // namespace
}  // namespace vantrel::testing
