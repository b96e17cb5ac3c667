// Restoring Polish letters in the keyboard window, driven as a person drives it: the pane's
// context menu opened with the mouse or the keyboard, keys typed on the real keyboard and
// clicked on the picture. The window reads the restorer's small fixture lexicon beside the test.
#include <gtest/gtest.h>

#include <richedit.h>

#include <functional>
#include <string>
#include <vector>

#include "form1_fixture.h"
#include "keyboard/tests/support/snippet_folder.h"
#include "keyboard/win32/pane_menu.h"
#include "keyboard/win32/user_settings.h"

namespace vantrel::testing {
namespace {

struct MenuItem {
    std::wstring text;  // empty for a separator
    bool grayed = false;
    bool checked = false;
};

// Runs `act` once a popup menu shows, from inside the menu's own modal loop (a thread timer
// fires there), with the menu's items as they stand.
class MenuProbe {
public:
    explicit MenuProbe(std::function<void(const std::vector<MenuItem>&)> act) {
        act_ = std::move(act);
        seen_ = false;
        timer_ = ::SetTimer(nullptr, 0, 50, &MenuProbe::Tick);
    }
    ~MenuProbe() { ::KillTimer(nullptr, timer_); }
    static bool Seen() { return seen_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (seen_) return;
        HWND menuWindow = ::FindWindowW(L"#32768", nullptr);
        if (menuWindow == nullptr || !::IsWindowVisible(menuWindow)) return;
        auto menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        if (menu == nullptr) return;
        seen_ = true;
        std::vector<MenuItem> items;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t text[128] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
            info.dwTypeData = text;
            info.cch = 127;
            ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
            items.push_back({(info.fType & MFT_SEPARATOR) ? L"" : text, (info.fState & MFS_GRAYED) != 0,
                             (info.fState & MFS_CHECKED) != 0});
        }
        act_(items);
    }

    static inline std::function<void(const std::vector<MenuItem>&)> act_;
    static inline bool seen_ = false;
    UINT_PTR timer_ = 0;
};

void Keys(std::initializer_list<WORD> keys) {
    for (WORD key : keys) {
        KeyboardKey(key, true);
        KeyboardKey(key, false);
    }
}

// Picks the menu item with this mnemonic, as a person does from the keyboard.
std::function<void(const std::vector<MenuItem>&)> Choose(WORD mnemonic, std::vector<MenuItem>* seen = nullptr) {
    return [=](const std::vector<MenuItem>& items) {
        if (seen != nullptr) *seen = items;
        Keys({mnemonic});
    };
}

class RestoringWindowTest : public Form1Test {
protected:
    HWND Pane() const { return form->Text1(); }
    std::wstring PaneText() const { return win32::WindowText(Pane()); }

    // The pane's text as rich text streamed in (the way snippets and pastes arrive).
    void SetPaneRtf(const std::string& rtf) {
        ::SetWindowTextW(Pane(), L"");
        ::SendMessageW(Pane(), EM_SETSEL, 0, 0);
        win32::ReplaceSelectionWithRtf(Pane(), rtf);
        ::SendMessageW(Pane(), EM_EMPTYUNDOBUFFER, 0, 0);
    }

    void Select(long begin, long end) { ::SendMessageW(Pane(), EM_SETSEL, begin, end); }
    CHARRANGE Selection() const {
        CHARRANGE range{};
        ::SendMessageW(Pane(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    }
    bool AllBold(long begin, long end) {
        const CHARRANGE kept = Selection();
        Select(begin, end);
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        ::SendMessageW(Pane(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        ::SendMessageW(Pane(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
        return (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
    }

    // The menu from the keyboard (Shift+F10, or the context-menu key), with `act` run on it.
    void MenuFromKeyboard(std::function<void(const std::vector<MenuItem>&)> act, bool menuKey = false) {
        ::SetFocus(Pane());
        MenuProbe probe(std::move(act));
        if (menuKey) {
            Keys({VK_APPS});
        } else {
            KeyboardKey(VK_SHIFT, true);
            Keys({VK_F10});
            KeyboardKey(VK_SHIFT, false);
        }
        Pump(30);
        EXPECT_TRUE(MenuProbe::Seen()) << "no menu showed";
    }

    // The menu from a right click on character `position`.
    void MenuAt(long position, std::function<void(const std::vector<MenuItem>&)> act) {
        POINTL at{};
        ::SendMessageW(Pane(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), position);
        POINT screen{at.x + 2, at.y + 4};
        ::ClientToScreen(Pane(), &screen);
        MenuProbe probe(std::move(act));
        MouseButtonAt(screen, Button::Right, true);
        MouseButtonAt(screen, Button::Right, false);
        Pump(30);
        EXPECT_TRUE(MenuProbe::Seen()) << "no menu showed";
    }

    // Typed on the real keyboard: small letters, spaces, '.' and ','.
    void TypeOnKeyboard(std::wstring_view text) {
        for (wchar_t c : text) {
            const WORD key = c == L' ' ? VK_SPACE : c == L'.' ? VK_OEM_PERIOD : c == L',' ? VK_OEM_COMMA
                                                                                           : static_cast<WORD>(towupper(c));
            Keys({key});
            Pump(2);
        }
        Pump();
    }
};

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
    ASSERT_TRUE(win32::SaveAsYouType(true));
    EXPECT_TRUE(win32::LoadAsYouType());
    ASSERT_TRUE(win32::SaveAsYouType(false));
    EXPECT_FALSE(win32::LoadAsYouType());
    win32::SaveAsYouType(before);
}

}  // namespace
}  // namespace vantrel::testing
