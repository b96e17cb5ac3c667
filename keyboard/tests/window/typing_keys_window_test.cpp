// The typing keys on the real window, clicked with the mouse.
#include <gtest/gtest.h>

#include "real_input_fixture.h"

namespace vantrel::testing {
namespace {

using TypingWindowTest = RealInputTest;

struct PairCase {
    const char* key;
    std::wstring shifted, unshifted;
};

struct HeldCase {
    std::vector<WORD> keys;  // held in the pane while the key is clicked
    bool types;
    bool shifts;
};

TEST_F(TypingWindowTest, CapsLockAndTheModifiersHeldInThePaneChooseWhatAKeyTypes) {
    CapsLockGuard caps;
    const PairCase keys[] = {{"R4C8", L"U", L"u"}, {"R2C2", L"!", L"1"}, {"R6C9", L"<", L","},
                             {"R3C2", L"\u0104", L"\u0105"}};
    const HeldCase helds[] = {{{}, true, false},
                              {{VK_SHIFT}, true, true},
                              {{VK_CONTROL}, false, false},
                              {{VK_MENU}, false, false},
                              {{VK_SHIFT, VK_CONTROL}, false, false},
                              {{VK_MENU, VK_SHIFT}, false, false}};
    for (const bool capsOn : {false, true}) {
        if (CapsLockGuard::IsOn() != capsOn) Stroke(VK_CAPITAL);
        ASSERT_EQ(CapsLockGuard::IsOn(), capsOn);
        for (const HeldCase& held : helds) {
            for (const PairCase& key : keys) {
                SCOPED_TRACE(std::string(key.key) + (capsOn ? " with Caps Lock" : "") + ", keys held: " +
                             std::to_string(held.keys.size()) + (held.keys.empty() ? "" : " first " + std::to_string(held.keys[0])));
                SetText(L"ab", 1, 1);
                for (WORD vk : held.keys) KeyDown(vk);
                Click(key.key);
                // Another key with Alt held, so that letting Alt go does not open the window menu.
                if (!held.keys.empty() && held.keys.front() == VK_MENU) Stroke(VK_F13);
                for (auto vk = held.keys.rbegin(); vk != held.keys.rend(); ++vk) KeyUp(*vk);

                std::wstring expected = L"ab";
                if (held.types) expected.insert(1, held.shifts != capsOn ? key.shifted : key.unshifted);
                EXPECT_EQ(Text(), expected);
                EXPECT_EQ(Selection().cpMin, held.types ? 2 : 1) << "the caret after the letter, or unmoved";
                EXPECT_EQ(Selection().cpMax, Selection().cpMin);
                EXPECT_EQ(Faces(key.key), FaceSet{KeyFace::Normal});
            }
        }
    }
}

CHARFORMAT2W FormatOfSelection(HWND richEdit) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    ::SendMessageW(richEdit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

TEST_F(TypingWindowTest, APolishLetterBringsItsSnippetsFormattingAndKeepsTheSelection) {
    SetText(L"abc", 1, 2);  // "b" selected
    Click("R3C5");
    EXPECT_EQ(Text(), L"a\u0142bc") << "one letter, before the former selection";
    EXPECT_EQ(Selection().cpMin, 2);
    EXPECT_EQ(Selection().cpMax, 2) << "nothing selected, the caret after the letter";

    HWND holder = form->Holder(44);
    ::SendMessageW(holder, EM_SETSEL, 0, -1);
    const CHARFORMAT2W snippet = FormatOfSelection(holder);
    ::SendMessageW(form->Text1(), EM_SETSEL, 0, 1);
    const CHARFORMAT2W typed = FormatOfSelection(form->Text1());
    ASSERT_NE(snippet.yHeight, typed.yHeight) << "the snippet file should differ from the pane's own font";
    ::SendMessageW(form->Text1(), EM_SETSEL, 1, 2);
    const CHARFORMAT2W inserted = FormatOfSelection(form->Text1());
    EXPECT_EQ(inserted.yHeight, snippet.yHeight);
    EXPECT_STREQ(inserted.szFaceName, snippet.szFaceName);
    EXPECT_EQ(inserted.bCharSet, snippet.bCharSet);
}

TEST_F(TypingWindowTest, CommandKeysActThroughThePanesOwnKeyHandling) {
    struct Case {
        const char* key;
        const wchar_t* after;
        LONG caret;
    };
    const Case cases[] = {{"R3C14", L"acd", 1}, {"R3C13", L"abd", 2}, {"R1C14", L"abcd", 0},
                          {"R7C6", L"abcd", 1}, {"R5C13", L"ab\r\ncd", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SetText(L"abcd", 2, 2);
        Click(c.key);
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(Selection().cpMin, c.caret);
        EXPECT_EQ(Faces(c.key), FaceSet{KeyFace::Normal});
    }
}

TEST_F(TypingWindowTest, AnyButtonTypesAndOnlyAtItsRelease) {
    Press("R4C8", Button::Right);
    EXPECT_EQ(Text(), L"") << "nothing while the button is held";
    EXPECT_EQ(Faces("R4C8"), FaceSet{KeyFace::Pressed});
    ::Sleep(600);  // longer than the keyboard's repeat delay: still nothing repeats
    Settle();
    EXPECT_EQ(Text(), L"");
    Release(Button::Right);
    EXPECT_EQ(Text(), L"u");
    Click("R4C9", Button::Middle);
    EXPECT_EQ(Text(), L"ui");
}

TEST_F(TypingWindowTest, TheReleaseBelongsToThePressedKeyWhereverThePointerIs) {
    Press("R4C8");
    MoveMouse(Centre("R4C9"));  // onto another key
    Settle();
    Release();
    EXPECT_EQ(Text(), L"u");
    EXPECT_EQ(Faces("R4C8"), FaceSet{KeyFace::Normal});
    EXPECT_EQ(Faces("R4C9"), FaceSet{KeyFace::Normal});

    Press("R3C5");
    RECT pane{};
    ::GetWindowRect(form->Text1(), &pane);
    MoveMouse({(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2});  // over the pane
    Settle();
    Release();
    EXPECT_EQ(Text(), L"u\u0142");
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(::GetFocus(), form->Text1());
}

}  // namespace
}  // namespace vantrel::testing
