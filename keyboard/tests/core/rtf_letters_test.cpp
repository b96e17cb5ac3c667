// What WithLettersChanged refuses. What it writes is checked by reading it back through the
// real rich-text control (the window tests' round trips), not here.
#include "keyboard/core/rtf_letters.h"

#include <gtest/gtest.h>

namespace vantrel::testing {
namespace {

// As Wine's rich-text control streams out "zolw" in bold.
constexpr std::string_view kWine =
    "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1033{\\fonttbl{\\f0\\fcharset0 System;}}\r\n"
    "{\\colortbl;}\r\n{\\*\\generator Wine Riched20 2.0;}\r\n\\pard\\sl-240\\slmult1 \\b\\lang1033\\fs18\\f0 zolw}";

TEST(RtfLetters, RefusesAnyPositionItCannotFindAsThatPlainLetter) {
    ASSERT_TRUE(WithLettersChanged(kWine, u"zolw", {{1, u'ó'}}));
    // On an escape, on a letter the text does not have there, past the end, on a non-ASCII letter.
    EXPECT_FALSE(WithLettersChanged("{\\rtf1 s\\'61d}", u"sad", {{1, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged(kWine, u"zelw", {{1, u'ę'}}));
    EXPECT_FALSE(WithLettersChanged(kWine, u"zolw", {{4, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged(kWine, u"zolw", {{9, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged("{\\rtf1 Za\\'bf}", u"Zaż", {{2, u'ż'}}));
}

TEST(RtfLetters, RefusesADocumentItCannotReadInStepWithTheText) {
    // A picture is one character of the text: a text without it is another document, and every
    // later position would be off by one ("sad" changed in the wrong place).
    ASSERT_TRUE(WithLettersChanged("{\\rtf1 x{\\pict 0a0b}sad}", u"x\uFFFCsad", {{3, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged("{\\rtf1 x{\\pict 0a0b}sad}", u"xsad", {{2, u'ą'}}));
    // More text than the document holds, or less.
    EXPECT_FALSE(WithLettersChanged("{\\rtf1 sad}", u"sad ", {{1, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged("{\\rtf1 sad x}", u"sad", {{1, u'ą'}}));
    // The number before a paragraph is shown by the control, and no character of its text.
    EXPECT_TRUE(WithLettersChanged("{\\rtf1{\\pntext\\f0 \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}sad\\par}",
                                   u"sad\r", {{1, u'ą'}}));
}

}  // namespace
}  // namespace vantrel::testing
