#include <gtest/gtest.h>

#include "restorer/platform/lexicon_file.h"
#include "restorer/tests/fixture_lexicon.h"

namespace vantrel::restorer {
namespace {

struct RestoreCase {
    std::u16string typed;
    std::u16string restored;
};

void ExpectRestored(const Restorer& restorer, const std::vector<RestoreCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(restorer.Restore(c.typed), c.restored);
}

class RestorerTest : public FixtureLexiconTest {
protected:
    void ExpectRestored(const std::vector<RestoreCase>& cases) const { restorer::ExpectRestored(restorer(), cases); }
};

TEST_F(RestorerTest, ChoosesTheFormByItsNeighboursOverItsOwnFrequency) {
    // In the fixture "sad" is seen more often than "sąd", but only "sąd" after "przed".
    ExpectRestored({
        {u"Stanął przed sad.", u"Stanął przed sąd."},
        {u"Idę w sad.", u"Idę w sad."},
        {u"przed sad", u"przed sąd"},
        {u"sad", u"sad"},
    });
}

TEST_F(RestorerTest, KeepsCaseAndEverythingButTheLetters) {
    ExpectRestored({
        {u"zolw", u"żółw"},
        {u"Zolw", u"Żółw"},
        {u"ZOLW", u"ŻÓŁW"},
        {u"Zazolc gesla jazn", u"Zażółć gęślą jaźń"},
        {u"  \"zolw\",\r\n\t(zolw)!?\r\n", u"  \"żółw\",\r\n\t(żółw)!?\r\n"},
        {u"zolw-zolw", u"żółw-żółw"},
        {u"zolw 🐢 zolw", u"żółw 🐢 żółw"},
        {u"", u""},
    });
}

TEST_F(RestorerTest, LeavesWordsThatMustNotChange) {
    for (const std::u16string typed : {
             u"zołw",                     // already has a Polish letter
             u"kot ma krokodyla",         // known without Polish letters, and unknown
             u"przed sad2 3zolw zolw'a",  // glued to digits: a name like mp3, not a word
             u"http://zolw.pl/zolw jan.zolw@zolw.pl www.zolw.com zolw.txt /usr/zolw",
         }) {
        EXPECT_EQ(restorer().Restore(typed), typed);
    }
    // A longer word before digits is a numbered placeholder.
    EXPECT_EQ(restorer().Restore(u"ZOLW1 i zolw2"), u"ŻÓŁW1 i żółw2");
}

// What the running text says of each form outweighs the word list's bare presence, and the case a
// preposition asks for decides the ending of a word never seen after it.
TEST_F(RestorerTest, TheCommonFormAndTheEndingThePrepositionAsksForWin) {
    ExpectRestored({
        {u"wiele prac", u"wiele prac"},
        {u"prac", u"prac"},
        {u"z stolica", u"z stolicą"},
        {u"stolica", u"stolica"},
    });
}

// Names are often typed in small letters; the case stays as typed.
TEST_F(RestorerTest, ANameIsRestoredInTheCaseItWasTypedIn) {
    ExpectRestored({
        {u"lask", u"łask"},
        {u"Lask", u"Łask"},
        {u"LASK", u"ŁASK"},
        {u"idę w lask", u"idę w łask"},
    });
}

// The running text once has "jablka" typed without its letters, beside a word written with them;
// the line is left out of the counts, so the spelling never outweighs the form.
TEST_F(RestorerTest, AWordSeenTypedWithoutItsLettersIsStillRestored) {
    EXPECT_EQ(restorer().Restore(u"Zjadlem dwa jablka."), u"Zjadlem dwa jabłka.");
    EXPECT_EQ(restorer().Restore(u"jablka"), u"jabłka");
}

TEST_F(RestorerTest, RestoresWholeWordsOverlappingARangeWithContextFromOutside) {
    const std::u16string text = u"przed sad zolw zolw";
    // The range cuts "sad" after its first letter; "przed" before the range still counts.
    const auto changes = restorer().ChangesInRange(text, 6, 7);
    EXPECT_EQ(changes, (std::vector<LetterChange>{{7, u'ą'}}));
    EXPECT_TRUE(restorer().ChangesInRange(text, 0, 5).empty());
    EXPECT_EQ(restorer().ChangesInRange(text, 15, text.size()).size(), 3u);
}

TEST_F(RestorerTest, DecidesOnAWordJustEndedByTheWordsBeforeIt) {
    const auto decision = restorer().WordJustTyped(u"Stanął przed sad ");
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->begin, 13u);
    EXPECT_EQ(decision->end, 16u);
    EXPECT_EQ(decision->replacement, u"sąd");
    EXPECT_EQ(decision->changes, (std::vector<LetterChange>{{14, u'ą'}}));
    EXPECT_GT(decision->confidence, 0.5);
    EXPECT_NEAR(decision->doubt, 1.0 - decision->confidence, 1e-12);

    // Only the last kTypedContext characters are read; positions still count from the start.
    const std::u16string longer = std::u16string(Restorer::kTypedContext, u'x') + u" Stanął przed sad ";
    const auto atTheEnd = restorer().WordJustTyped(longer);
    ASSERT_TRUE(atTheEnd);
    EXPECT_EQ(atTheEnd->begin, longer.size() - 4);
    EXPECT_EQ(atTheEnd->changes, (std::vector<LetterChange>{{longer.size() - 3, u'ą'}}));
    EXPECT_EQ(atTheEnd->doubt, decision->doubt);

    for (const std::u16string beforeCaret : {
             u"Idę w sad ",  // its best form is the one typed
             u"przed sad",   // the word is not over yet
             u"zolw'",       // an apostrophe may go on into an ending
             u"żółw ",       // already written with Polish letters
             u"",
         }) {
        EXPECT_FALSE(restorer().WordJustTyped(beforeCaret));
    }
}

TEST_F(RestorerTest, OffersAWordsOtherFormsMostLikelyFirst) {
    const auto afterPrzed = restorer().Alternatives(u"przed sąd", 6, 9);
    ASSERT_EQ(afterPrzed.size(), 1u);
    EXPECT_EQ(afterPrzed[0].spelling, u"sad");

    // The fixture has "Zielona łączka" and "Idę łączką".
    const auto afterZielona = restorer().Alternatives(u"Zielona laczka", 8, 14);
    ASSERT_EQ(afterZielona.size(), 2u);
    EXPECT_EQ(afterZielona[0].spelling, u"łączka");
    EXPECT_EQ(afterZielona[1].spelling, u"łączką");
    EXPECT_GE(afterZielona[0].probability, afterZielona[1].probability);
    const auto afterIde = restorer().Alternatives(u"Idę LACZKA", 4, 10);
    ASSERT_EQ(afterIde.size(), 2u);
    EXPECT_EQ(afterIde[0].spelling, u"ŁĄCZKĄ");

    EXPECT_TRUE(restorer().Alternatives(u"kot", 0, 3).empty());
}

// A word no list knows is restored by its ending where every known form with that plain ending
// has the same letters in it; the rest of the word stays as typed.
TEST(SureEndings, RestoreAnUnknownWordWhoseEndingIsSureAndNoOther) {
    std::string error;
    const auto file = LexiconFile::Open(VANTREL_SURE_ENDINGS_LEXICON, error);
    ASSERT_TRUE(file) << error;
    const Restorer restorer(file->lexicon());
    ExpectRestored(restorer, {
        {u"przetwarzalnosc", u"przetwarzalność"},
        {u"Komputeryzujacy, ZUZYWALNOSC.", u"Komputeryzujący, ZUZYWALNOŚĆ."},
        {u"wyszukana", u"wyszukana"},  // -ana and -aną both
        {u"tosc", u"tosc"},            // too short to be more than its ending
    });
}

}  // namespace
}  // namespace vantrel::restorer
