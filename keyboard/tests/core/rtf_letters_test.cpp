#include "keyboard/core/rtf_letters.h"

#include <gtest/gtest.h>

namespace vantrel::testing {
namespace {

using restorer::LetterChange;

// Text as it is written into the document: each character a \u escape, followed by the plain
// character that a reader without Unicode takes instead.
std::string Escaped(std::u16string_view written, std::string_view plain) {
    std::string rtf;
    for (std::size_t i = 0; i < written.size(); ++i) rtf += "\\u" + std::to_string(int(written[i])) + plain[i];
    return rtf;
}

// As Wine's rich-text control streams out "zolw" in bold.
constexpr std::string_view kWineHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1033{\\fonttbl{\\f0\\fcharset0 System;}}\r\n"
    "{\\colortbl;}\r\n{\\*\\generator Wine Riched20 2.0;}\r\n\\pard\\sl-240\\slmult1 \\b\\lang1033\\fs18\\f0 ";

// As a Windows control streams out two paragraphs with letters of its code page, a Unicode
// letter, a tab, a group of bold text and escaped braces.
constexpr std::string_view kWindowsHeader =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset238 Times New Roman;}}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\f0\\fs32 ";
constexpr std::u16string_view kWindowsText = u"Zażółć gesla\rjazn\t{z} żż sad\r";

std::string WindowsBody(std::u16string_view gesla, std::u16string_view jazn, std::u16string_view z,
                        std::u16string_view sad) {
    return Escaped(u"Za", "Za") + "\\'bf\\'f3\\'b3\\'e6" + Escaped(u" ", " ") + Escaped(gesla, "gesla") +
           "\\par\r\n{\\b " + Escaped(jazn, "jazn") + "}\\tab \\{" + Escaped(z, "z") + "\\}" + Escaped(u" ", " ") +
           "\\u380?\\'bf" + Escaped(u" ", " ") + Escaped(sad, "sad") + "\\par\r\n}";
}

TEST(RtfLetters, ChangesTheLettersWhereverTheTextPutsThemAndKeepsEveryControl) {
    const std::string wine = std::string(kWineHeader) + "zolw}";
    EXPECT_EQ(WithLettersChanged(wine, u"zolw", {{0, u'ż'}, {1, u'ó'}, {2, u'ł'}}),
              std::string(kWineHeader) + Escaped(u"żółw", "zolw") + "}");

    const std::string windows = std::string(kWindowsHeader) + WindowsBody(u"gesla", u"jazn", u"z", u"sad");
    const std::string typed = std::string(kWindowsHeader) + "Za\\'bf\\'f3\\'b3\\'e6 gesla\\par\r\n{\\b jazn}\\tab "
                              "\\{z\\} \\u380?\\'bf sad\\par\r\n}";
    const std::vector<LetterChange> changes = {
        {8, u'ę'}, {9, u'ś'}, {14, u'ą'}, {16, u'ń'}, {19, u'ż'}, {26, u'ą'}};
    EXPECT_EQ(WithLettersChanged(typed, kWindowsText, changes),
              std::string(kWindowsHeader) + WindowsBody(u"gęśla", u"jązń", u"ż", u"sąd"));
    EXPECT_EQ(WithLettersChanged(typed, kWindowsText, {}), windows) << "no change, the same text";
}

TEST(RtfLetters, AnUnseenUnicodeSkipIsHonoured) {
    // With \uc0 no plain character follows an escape; with \uc2 two characters do.
    EXPECT_EQ(WithLettersChanged("{\\rtf1{\\uc0 sad}}", u"sad", {{1, u'ą'}}), "{\\rtf1{\\uc0 \\u115 \\u261 \\u100 }}");
    EXPECT_EQ(WithLettersChanged("{\\rtf1\\uc2 ad}", u"ad", {{0, u'ą'}}), "{\\rtf1\\uc2 \\u261a?\\u100d?}");
}

TEST(RtfLetters, RefusesAnyPositionItCannotFindAsThatPlainLetter) {
    const std::string wine = std::string(kWineHeader) + "zolw}";
    // On an escape, on a letter the text does not have there, past the end, on a non-ASCII letter.
    EXPECT_FALSE(WithLettersChanged("{\\rtf1 s\\'61d}", u"sad", {{1, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged(wine, u"zelw", {{1, u'ę'}}));
    EXPECT_FALSE(WithLettersChanged(wine, u"zolw", {{4, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged(wine, u"zolw", {{9, u'ą'}}));
    EXPECT_FALSE(WithLettersChanged("{\\rtf1 Za\\'bf}", u"Zaż", {{2, u'ż'}}));
}

}  // namespace
}  // namespace vantrel::testing
