// As you type as the program does it, and the measurement that tunes its threshold: a text typed
// character by character, each word judged by the text before the caret as changed so far.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "restorer/core/lexicon_format.h"
#include "restorer/eval/measurement.h"
#include "restorer/tests/fixture_lexicon.h"

namespace vantrel::restorer {
namespace {

class AsYouTypeTest : public FixtureLexiconTest {};

TEST_F(AsYouTypeTest, TheLexiconsThresholdDecidesWhatChanges) {
    std::ifstream in(VANTREL_FIXTURE_LEXICON, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    const auto withDoubt = [&](float doubt) {
        std::memcpy(bytes.data() + offsetof(format::Header, autoChangeDoubt), &doubt, sizeof doubt);
        std::string error;
        auto lexicon = Lexicon::FromBytes(bytes, error);
        EXPECT_TRUE(lexicon) << error;
        return *lexicon;
    };
    const auto decide = [](const Lexicon& lexicon) { return Restorer(lexicon).WordJustTyped(u"zolw "); };

    const auto strict = decide(withDoubt(0.0f));
    ASSERT_TRUE(strict);
    EXPECT_GT(strict->doubt, 0.0);  // "zolw" could be a word the lexicon does not know
    EXPECT_FALSE(strict->confident);
    // The doubt stored as a single just above the word's: the change is made.
    const Lexicon lenient = withDoubt(static_cast<float>(strict->doubt) * 1.001f);
    EXPECT_TRUE(decide(lenient)->confident);
}

TEST_F(AsYouTypeTest, TypingCountsTheChangesMadeAndThoseThatAreWrong) {
    std::vector<std::u16string> panes;
    const auto typing = TypeAsAPerson(restorer(), u"Stanął przed sąd. Kot ma żółwia. Idę przed sad. Żółw", 1.0,
                                      [&](std::u16string_view pane, std::size_t begin, std::u16string_view, double,
                                          bool) { panes.emplace_back(pane.substr(0, begin)); });
    // sąd, żółwia, and sąd where the text has "sad"; Stanal and Ide are no forms of the fixture;
    // the last word is never ended, so never judged.
    EXPECT_EQ(typing.changed, 3u);
    EXPECT_EQ(typing.wrong, 1u);
    EXPECT_EQ(typing.offered.size(), 3u);
    // Each word is judged with the words before it as they were changed.
    ASSERT_EQ(panes.size(), 3u);
    EXPECT_EQ(panes[1], u"Stanal przed sąd. Kot ma ");

    EXPECT_EQ(TypeAsAPerson(restorer(), u"Stanął przed sąd.", 0.0).changed, 0u);
}

TEST_F(AsYouTypeTest, TheChosenThresholdKeepsTheWrongChangesWithinTheRate) {
    const std::vector<std::u16string> documents = {u"Stanął przed sąd. Idę w sad.", u"Zielona łączka. Idę łączką.",
                                                   u"Zielona łączką rośnie.", u"Kot ma żółwia. Żółw ma kota."};
    const auto typeAll = [&](double maxDoubt) {
        Typing all;
        for (const auto& document : documents) all += TypeAsAPerson(restorer(), document, maxDoubt);
        return all;
    };
    ASSERT_GT(typeAll(1.0).wrong, 0u);
    const double strict = ChooseMaxDoubt(restorer(), documents, 0.0);
    const Typing atStrict = typeAll(strict);
    EXPECT_EQ(atStrict.wrong, 0u);
    EXPECT_GT(atStrict.changed, 0u);
    EXPECT_EQ(ChooseMaxDoubt(restorer(), documents, 1.0), 1.0);
}

}  // namespace
}  // namespace vantrel::restorer
