#include "keyboard/core/rtf_letters.h"

#include <gtest/gtest.h>

namespace vantrel::testing {
namespace {

using restorer::LetterChange;

// As Wine's rich-text control streams out "zolw" in bold.
constexpr std::string_view kWineRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1033{\\fonttbl{\\f0\\fcharset0 System;}}\r\n"
    "{\\colortbl;}\r\n{\\*\\generator Wine Riched20 2.0;}\r\n\\pard\\sl-240\\slmult1 \\b\\lang1033\\fs18\\f0 zolw}";

// As a Windows control streams out two paragraphs with letters of its code page, a Unicode
// letter, a tab, a group of bold text and escaped braces.
constexpr std::string_view kWindowsRtf =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset238 Times New Roman;}}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\f0\\fs32 Za\\'bf\\'f3\\'b3\\'e6 gesla\\par\r\n{\\b jazn}\\tab \\{z\\} \\u380?\\'bf sad\\par\r\n}";
constexpr std::u16string_view kWindowsText = u"Zażółć gesla\rjazn\t{z} żż sad\r";

TEST(RtfLetters, ChangesTheLettersWhereverTheTextPutsThemAndNothingElse) {
    EXPECT_EQ(WithLettersChanged(kWineRtf, u"zolw", {{0, u'ż'}, {1, u'ó'}, {2, u'ł'}}),
              std::string(kWineRtf.substr(0, kWineRtf.size() - 5)) + "\\u380z\\u243o\\u322lw}");

    const std::vector<LetterChange> changes = {
        {8, u'ę'}, {9, u'ś'}, {14, u'ą'}, {16, u'ń'}, {19, u'ż'}, {26, u'ą'}};
    const auto changed = WithLettersChanged(kWindowsRtf, kWindowsText, changes);
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed,
              "{\\rtf1\\ansi\\ansicpg1250\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset238 Times New Roman;}}\r\n"
              "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
              "\\pard\\f0\\fs32 Za\\'bf\\'f3\\'b3\\'e6 g\\u281e\\u347sla\\par\r\n"
              "{\\b j\\u261az\\u324n}\\tab \\{\\u380z\\} \\u380?\\'bf s\\u261ad\\par\r\n}");
}

TEST(RtfLetters, AnUnseenUnicodeSkipIsHonoured) {
    // With \uc0 no plain letter follows the escape; with \uc2 two characters do.
    EXPECT_EQ(WithLettersChanged("{\\rtf1{\\uc0 sad}}", u"sad", {{1, u'ą'}}), "{\\rtf1{\\uc0 s\\u261 d}}");
    EXPECT_EQ(WithLettersChanged("{\\rtf1\\uc2 sad}", u"sad", {{1, u'ą'}}), "{\\rtf1\\uc2 s\\u261a?d}");
}

TEST(RtfLetters, RefusesAnyPositionItCannotFindAsThatPlainLetter) {
    // On an escape, on a letter the text does not have there, past the end, on a non-ASCII letter.
    EXPECT_FALSE(WithLettersChanged("{\\rtf1 s\\'61d}", u"sad", {{1, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged(kWindowsRtf, kWindowsText, {{2, u'ż'}}));
    EXPECT_FALSE(WithLettersChanged(kWineRtf, u"zelw", {{1, u'ę'}}));
    EXPECT_FALSE(WithLettersChanged(kWineRtf, u"zolw", {{4, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged(kWineRtf, u"zolw", {{9, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged(kWindowsRtf, kWindowsText, {{3, u'o'}}));
}

}  // namespace
}  // namespace vantrel::testing
