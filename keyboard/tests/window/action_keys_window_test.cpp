// The on-screen Shift, Caps, space bar and copy keys of the real window, clicked with the mouse.
#include <gtest/gtest.h>

#include <cstring>

#include "keyboard/core/key_faces.h"
#include "real_input_fixture.h"

namespace vantrel::testing {
namespace {

using ActionKeysWindowTest = RealInputTest;

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!::OpenClipboard(owner)) return L"<clipboard busy>";
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
}

TEST_F(ActionKeysWindowTest, ShiftShowsTheSmallLettersWhileHeld) {
    for (const char* shift : {"R6C1", "R6C13"}) {
        SCOPED_TRACE(shift);
        Press(shift);
        for (const KeyEntry* key : ShiftGroup())
            EXPECT_EQ(form->Keys().VisibleFaces(*key), FaceSet{*SmallFaceOf(*key)}) << key->id;
        EXPECT_EQ(Faces(shift), FaceSet{KeyFace::Pressed});
        EXPECT_EQ(form->State().shiftLatch, 1);
        Release();
        EXPECT_EQ(KeysNotNormal(), "");
        EXPECT_EQ(form->State().shiftLatch, 0);
    }
    Click("R4C8");
    EXPECT_EQ(Text(), L"u") << "the on-screen Shift does not shift what the keys type";
}

TEST_F(ActionKeysWindowTest, CapsTogglesCapsLockOnceAndChangesNoOtherFace) {
    CapsLockGuard caps;
    Click("R5C1");
    EXPECT_NE(CapsLockGuard::IsOn(), caps.WasOn());
    EXPECT_EQ(KeysNotNormal(), "");
    Click("R4C8");
    EXPECT_EQ(Text(), caps.WasOn() ? L"u" : L"U");
    Click("R5C1");
    EXPECT_EQ(CapsLockGuard::IsOn(), caps.WasOn());
}

TEST_F(ActionKeysWindowTest, SpaceTypesOneSpaceAtTheCaret) {
    SetText(L"ab", 1, 1);
    Click("R7C4");
    EXPECT_EQ(Text(), L"a b");
    EXPECT_EQ(Selection().cpMin, 2);
    Click("R7C4");
    EXPECT_EQ(Text(), L"a  b");
    EXPECT_EQ(KeysNotNormal(), "");
}

// Ctrl+A and Ctrl+C, with A and C released as well: the copy leaves no key held for the system.
TEST_F(ActionKeysWindowTest, ACopyKeyPutsTheWholeTextOnTheClipboardAndLeavesNoKeyHeld) {
    const std::wstring text = L"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105";
    for (const char* copy : {"R3C1", "R3C11"}) {
        SCOPED_TRACE(copy);
        PutOnClipboard(form->Hwnd(), L"earlier");
        SetText(text.c_str(), 2, 4);
        Click(copy);
        EXPECT_EQ(ClipboardText(form->Hwnd()), text);
        EXPECT_TRUE(::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"Rich Text Format")));
        EXPECT_EQ(Selection().cpMin, static_cast<LONG>(text.size())) << "the caret at the end";
        EXPECT_EQ(Selection().cpMax, Selection().cpMin);
        EXPECT_EQ(::GetFocus(), form->Text1());
        EXPECT_EQ(KeysHeldDown(), std::vector<int>{}) << "A and C were released";
        EXPECT_EQ(KeysNotNormal(), "");
    }
}

TEST_F(ActionKeysWindowTest, CopyingAnEmptyPaneLeavesTheClipboardEmpty) {
    PutOnClipboard(form->Hwnd(), L"earlier");
    Click("R3C11");
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT)) << '"' << ::testing::PrintToString(ClipboardText(form->Hwnd())) << '"';
    EXPECT_EQ(KeysHeldDown(), std::vector<int>{});
}

}  // namespace
}  // namespace vantrel::testing
