// Restoring Polish letters in the keyboard window, driven as a person drives it: the pane's
// context menu opened with the mouse or the keyboard, keys typed on the real keyboard and
// clicked on the picture. The window reads the restorer's small fixture lexicon beside the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard/tests/support/snippet_folder.h"
#include "keyboard/win32/pane_menu.h"
#include "keyboard/win32/user_settings.h"
#include "restoring_fixture.h"

namespace vantrel::testing {
namespace {

TEST_F(RestoringWindowTest, AWordsFormsComeFirstInTheMenuAndPickingOneWritesIt) {
    Open();
    ::SetWindowTextW(Pane(), L"Zielona laczka ro\u015Bnie.");
    std::vector<MenuItem> items;
    MenuAt(10, [&](const std::vector<MenuItem>& seen) {
        items = seen;
        Keys({VK_DOWN, VK_RETURN});
    });
    ASSERT_GE(items.size(), 10u);
    EXPECT_EQ(items[0].text, L"\u0142\u0105czka");
    EXPECT_EQ(items[1].text, L"\u0142\u0105czk\u0105");
    EXPECT_EQ(items[2].text, L"");
    const std::vector<std::wstring> rest = {win32::kCutItem, win32::kCopyItem, win32::kPasteItem,
                                            win32::kSelectAllItem, L"", win32::kRestoreItem,
                                            win32::kAsYouTypeItem};
    for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(items[3 + i].text, rest[i]) << i;
    EXPECT_TRUE(items[3].grayed) << "nothing selected to cut";
    EXPECT_FALSE(items[8].grayed);
    EXPECT_FALSE(items[9].checked) << "off until switched on";
    EXPECT_EQ(PaneText(), L"Zielona \u0142\u0105czka ro\u015Bnie.");
}

TEST_F(RestoringWindowTest, RestoringTheWholeTextKeepsFormattingAndCaretAndOneUndoTakesItBack) {
    Open();
    SetPaneRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs32 Stan\\u261?\\u322? przed sad. "
               "{\\b Zazolc} gesla jazn}");
    const std::wstring typed = PaneText();
    ASSERT_EQ(typed, L"Stan\u0105\u0142 przed sad. Zazolc gesla jazn");
    Select(3, 3);
    MenuFromKeyboard(Choose('R'));
    EXPECT_EQ(PaneText(), L"Stan\u0105\u0142 przed s\u0105d. Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144");
    EXPECT_EQ(Selection().cpMin, 3);
    EXPECT_EQ(Selection().cpMax, 3);
    EXPECT_TRUE(AllBold(18, 24)) << "Zażółć stays bold";
    EXPECT_FALSE(AllBold(25, 30)) << "gęślą stays plain";

    KeyboardKey(VK_CONTROL, true);
    Keys({'Z'});
    KeyboardKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(PaneText(), typed) << "one undo takes the whole restoring back";
}

TEST_F(RestoringWindowTest, OnlyTheSelectionIsRestoredAndItStaysSelected) {
    Open();
    ::SetWindowTextW(Pane(), L"przed sad, przed sad");
    Select(11, 20);
    MenuFromKeyboard(Choose('R'), true);
    EXPECT_EQ(PaneText(), L"przed sad, przed s\u0105d");
    EXPECT_EQ(Selection().cpMin, 11);
    EXPECT_EQ(Selection().cpMax, 20);
}

TEST_F(RestoringWindowTest, AsYouTypeIsSwitchedOnFromTheMenuRememberedAndTakenBackByBackspaceOrUndo) {
    win32::Form1& window = Open();
    std::vector<MenuItem> items;
    MenuFromKeyboard(Choose('Y'));
    EXPECT_TRUE(host.asYouType);
    EXPECT_EQ(host.asYouTypeSaves, 1);

    // On the real keyboard: the space ends the word and restores it; Backspace puts it back.
    TypeOnKeyboard(L"przed sad ");
    EXPECT_EQ(PaneText(), L"przed s\u0105d ");
    Keys({VK_BACK});
    Pump();
    EXPECT_EQ(PaneText(), L"przed sad ");
    EXPECT_EQ(Selection().cpMin, 10);

    // On the picture: the comma key ends the word; Ctrl+Z puts it back.
    for (const char* id : {"R4C11", "R4C5", "R6C2", "R4C4", "R5C4", "R7C4", "R5C3", "R5C2", "R5C4", "R6C9"})
        ClickKey(window, *FindKey(id));
    EXPECT_EQ(PaneText(), L"przed sad przed s\u0105d,");
    KeyboardKey(VK_CONTROL, true);
    Keys({'Z'});
    KeyboardKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(PaneText(), L"przed sad przed sad,");

    // The next window starts with it on, and says so.
    form.reset();
    DrainMessages();
    Open();
    MenuFromKeyboard(Choose(VK_ESCAPE, &items));
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items.back().checked);
}

TEST_F(RestoringWindowTest, AChoiceThatCannotBeKeptIsSaidOnceAndHoldsUntilTheKeyboardCloses) {
    host.saveProblem = L"Access is denied.";
    Open();
    MenuFromKeyboard(Choose('Y'));
    ASSERT_EQ(host.problems.size(), 1u);
    EXPECT_NE(host.problems[0].find(L"Access is denied."), std::wstring::npos) << "the system's words";
    EXPECT_NE(host.problems[0].find(L"Polish letters as you type"), std::wstring::npos) << "names the setting";
    TypeOnKeyboard(L"przed sad ");
    EXPECT_EQ(PaneText(), L"przed s\u0105d ") << "switched on all the same";

    MenuFromKeyboard(Choose('Y'));
    MenuFromKeyboard(Choose('Y'));
    EXPECT_EQ(host.problems.size(), 1u) << "said once";
    EXPECT_EQ(host.asYouTypeSaves, 3);
}

TEST_F(RestoringWindowTest, WithoutALexiconTheFirstRestoreSaysSoOnceAndTheKeyboardGoesOn) {
    SnippetFolder folder(host.folder, L"vantrel-no-lexicon");
    host.folder = folder.Path();
    win32::Form1& window = Open();
    ::SetWindowTextW(Pane(), L"przed sad");
    MenuFromKeyboard(Choose('R'));
    ASSERT_EQ(host.problems.size(), 1u);
    EXPECT_NE(host.problems[0].find(L"polish.lexicon"), std::wstring::npos);
    EXPECT_EQ(PaneText(), L"przed sad");

    std::vector<MenuItem> items;
    MenuFromKeyboard(Choose(VK_ESCAPE, &items));
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items[items.size() - 2].grayed) << "restoring is switched off";
    EXPECT_EQ(host.problems.size(), 1u) << "said once";
    ClickKey(window, *FindKey("R4C3"));
    EXPECT_EQ(PaneText(), L"wprzed sad") << "the keyboard goes on";
}

// The setting as the program keeps it for the person, in the registry.
TEST(AsYouTypeSetting, IsKeptForTheUserBetweenRuns) {
    const bool before = win32::LoadAsYouType();
    ASSERT_EQ(win32::SaveAsYouType(true), 0u);
    EXPECT_TRUE(win32::LoadAsYouType());
    ASSERT_EQ(win32::SaveAsYouType(false), 0u);
    EXPECT_FALSE(win32::LoadAsYouType());
    win32::SaveAsYouType(before);
}

}  // namespace
}  // namespace vantrel::testing
