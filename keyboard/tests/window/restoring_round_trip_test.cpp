// Restoring in the pane read back through the real rich-text control: whatever the formatting
// around them, only the nine letters change, every character keeps its formatting, and one
// Ctrl+Z gives back exactly what was there.
#include <gtest/gtest.h>

#include <richedit.h>

#include <string>
#include <vector>

#include "keyboard/win32/rich_edit_pane.h"
#include "restorer/core/polish_letters.h"
#include "restoring_fixture.h"

namespace vantrel::testing {
namespace {

// What a person sees of one character: its font, size, effects and colour, and its paragraph's
// bullet and alignment. The size is to the half point: a stretch with several formats goes
// through rich text, which gives sizes in half points (the pane's 15.75 pt comes back 15.5 pt).
// A bulleted paragraph's indents are left out: the control reads them back otherwise than it
// writes them.
struct CharacterLook {
    std::wstring face;
    LONG halfPoints = 0;
    DWORD effects = 0;
    COLORREF colour = 0;
    WORD numbering = 0;
    WORD alignment = 0;
    friend bool operator==(const CharacterLook&, const CharacterLook&) = default;
};

// Where two looks of the pane first differ, for a readable failure; empty when they are alike.
std::string FirstDifference(const std::vector<CharacterLook>& a, const std::vector<CharacterLook>& b) {
    if (a.size() != b.size()) return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const auto show = [](const CharacterLook& l) {
            return std::string(l.face.begin(), l.face.end()) + " " + std::to_string(l.halfPoints) + " effects " +
                   std::to_string(l.effects) + " colour " + std::to_string(l.colour) + " numbering " +
                   std::to_string(l.numbering) + " alignment " + std::to_string(l.alignment);
        };
        return "character " + std::to_string(i) + ": " + show(a[i]) + " and " + show(b[i]);
    }
    return "";
}

class RoundTripTest : public RestoringWindowTest {
protected:
    std::u16string Text() { return win32::TextInRange(Pane(), 0, static_cast<std::size_t>(win32::RichTextLength(Pane()))); }

    std::vector<CharacterLook> Looks() {
        const CHARRANGE kept = Selection();
        std::vector<CharacterLook> looks;
        const long length = win32::RichTextLength(Pane());
        for (long i = 0; i < length; ++i) {
            Select(i, i + 1);
            CHARFORMAT2W character{};
            character.cbSize = sizeof(character);
            ::SendMessageW(Pane(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&character));
            PARAFORMAT2 paragraph{};
            paragraph.cbSize = sizeof(paragraph);
            ::SendMessageW(Pane(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
            looks.push_back({character.szFaceName, character.yHeight / 10,
                             character.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT),
                             character.crTextColor, paragraph.wNumbering, paragraph.wAlignment});
        }
        ::SendMessageW(Pane(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
        return looks;
    }

    void Undo() {
        ::SetFocus(Pane());
        KeyboardKey(VK_CONTROL, true);
        Keys({'Z'});
        KeyboardKey(VK_CONTROL, false);
        Pump();
    }

    // Restores the whole pane, and checks it against `restored` and, after one Ctrl+Z, against
    // what it held before.
    void RestoreAndTakeBack(const std::u16string& restored) {
        const std::u16string typed = Text();
        const std::vector<CharacterLook> looks = Looks();
        const CHARRANGE selection = Selection();
        form->RestorePolishLetters();
        Pump();
        EXPECT_EQ(Text(), restored);
        ASSERT_EQ(Text().size(), typed.size());
        for (std::size_t i = 0; i < typed.size(); ++i) {
            const std::u16string now = Text();
            if (now[i] == typed[i]) continue;
            EXPECT_TRUE(restorer::IsPolishLetter(now[i]) && restorer::FoldLetter(now[i]) == typed[i])
                << "only the nine letters change; character " << i;
        }
        EXPECT_EQ(FirstDifference(Looks(), looks), "") << "every character keeps its formatting";
        EXPECT_EQ(Selection().cpMin, selection.cpMin);
        EXPECT_EQ(Selection().cpMax, selection.cpMax);

        Undo();
        EXPECT_EQ(Text(), typed) << "one Ctrl+Z gives back what was typed";
        EXPECT_EQ(FirstDifference(Looks(), looks), "");
    }

    // Text typed at the end of the pane, as the pane's own plain text.
    void TypeAtEnd(const std::wstring& text) {
        const long end = win32::RichTextLength(Pane());
        Select(end, end);
        ::SendMessageW(Pane(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // A letter from the picture's Polish row at the end of the pane, with its snippet's formatting.
    void ClickAtEnd(const char* key) {
        const long end = win32::RichTextLength(Pane());
        Select(end, end);
        ClickKey(*form, *FindKey(key));
    }
};

// Characters after an escaped letter that a careless escape would swallow or misread: a digit,
// a space; the picture's letters have a size of their own (16 pt in a 15.75 pt pane).
TEST_F(RoundTripTest, DigitsAndSpacesBesideThePicturesLettersStayAsTheyAre) {
    Open();
    TypeAtEnd(L"przed sad, 2");
    ClickAtEnd("R3C7");  // ó
    TypeAtEnd(L" 10 przed sad");
    RestoreAndTakeBack(u"przed sąd, 2ó 10 przed sąd");

    ::SetWindowTextW(Pane(), L"");
    TypeAtEnd(L"zolw \u00F3smy ");
    ClickAtEnd("R3C7");
    TypeAtEnd(L" zolw");
    Select(7, 7);
    RestoreAndTakeBack(u"żółw ósmy ó żółw");
}

TEST_F(RoundTripTest, TabsParagraphsBulletsAndBoldRunsKeepTheirPlaces) {
    Open();
    const struct {
        const char* rtf;
        std::u16string restored;
    } cases[] = {
        // A tab, and a space, before a changed letter.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 przed\\tab sad {\\b zolw} 7 zolw}",
         u"przed\tsąd żółw 7 żółw"},
        // Paragraphs, one in bold.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 przed sad\\par zolw\\par {\\b zolw}\\par przed sad}",
         u"przed sąd\rżółw\rżółw\rprzed sąd"},
        // Bulleted paragraphs with one word in bold: the bullet is no character of the text.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Symbol;}}\\pard{\\pntext\\f1\\'b7\\tab}"
         "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720\\f0 zolw przed sad {\\b zolw}\\par"
         "{\\pntext\\f1\\'b7\\tab}przed sad\\par}",
         u"żółw przed sąd żółw\rprzed sąd\r"},
        // Polish letters already there, in a font whose code page lacks them, stay as they are.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Times New Roman;}}\\f0 zolw Stan\\u261?\\u322? "
         "\\u380?\\u243?\\u322?w przed sad {\\b x}}",
         u"żółw Stanął żółw przed sąd x"},
    };
    for (const auto& [rtf, restored] : cases) {
        SCOPED_TRACE(rtf);
        SetPaneRtf(rtf);
        Select(0, 0);
        RestoreAndTakeBack(restored);
    }
}

// A word that ends as it is typed, in a bulleted paragraph and partly bold, is restored in one
// step: one Backspace right after puts back exactly what was typed.
TEST_F(RoundTripTest, BackspaceRightAfterAWordRestoredAsItWasTypedTakesBackTheWholeWord) {
    host.asYouType = true;
    Open();
    SetPaneRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Symbol;}}\\pard{\\pntext\\f1\\'b7\\tab}"
               "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720\\f0 przed {\\b zaz}olc}");
    const std::u16string typed = Text() + u" ";
    const std::vector<CharacterLook> looks = Looks();
    const long end = win32::RichTextLength(Pane());
    Select(end, end);
    TypeOnKeyboard(L" ");
    // Read without moving the selection, which would make the change no longer "right after".
    EXPECT_EQ(Text(), u"przed zażółć ");

    Keys({VK_BACK});
    Pump();
    EXPECT_EQ(Text(), typed) << "the whole word comes back as typed";
    EXPECT_EQ(Selection().cpMin, static_cast<LONG>(typed.size()));
    std::vector<CharacterLook> after = Looks();
    after.pop_back();  // the space typed since
    EXPECT_EQ(FirstDifference(after, looks), "");
}

}  // namespace
}  // namespace vantrel::testing
