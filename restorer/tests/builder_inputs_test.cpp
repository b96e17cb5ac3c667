// The builder's readers of its inputs: Morfologik's dictionary, the tagged forms it is written
// out as, and the ranked word list's cleaning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "restorer/builder/morfologik_dictionary.h"
#include "restorer/builder/text_files.h"
#include "restorer/builder/word_sources.h"
#include "restorer/core/restorer.h"
#include "restorer/platform/lexicon_file.h"

namespace vantrel::restorer {
namespace {

namespace mf = morfologik;

// A compact automaton over "ab", "ac" and "b", laid out by hand: the placeholder state at 0 leads
// to the root at 3; the root's arc 'a' uses the next-state bit, its arc 'b' the label table.
std::vector<std::uint8_t> SmallAutomaton() {
    std::vector<std::uint8_t> file = {'\\', 'f', 's', 'a', 0xc6, 0x00, 0x07, 2, 0x00, 'b'};
    const std::vector<std::uint8_t> arcs = {
        0x40, '^', 3,       // 0: last arc, explicit label, to the root at 3
        0x80, 'a',          // 3: root: 'a' to the state right after this one (7)
        0x61, 0,            // 5: last, final, label 1 ('b'), no target
        0x20, 'b', 0,       // 7: final 'b', no target
        0x60, 'c', 0,       // 10: last, final 'c', no target
    };
    file.insert(file.end(), arcs.begin(), arcs.end());
    return file;
}

std::vector<std::string> Sequences(std::vector<std::uint8_t> file) {
    std::vector<std::string> sequences;
    mf::CompactAutomaton(std::move(file)).ForEachSequence([&](std::string_view s) { sequences.emplace_back(s); });
    return sequences;
}

TEST(MorfologikDictionary, ReadsEverySequenceInOrder) {
    EXPECT_EQ(Sequences(SmallAutomaton()), (std::vector<std::string>{"ab", "ac", "b"}));
}

TEST(MorfologikDictionary, RefusesDamagedFilesWithoutLoopingOrReadingPastTheEnd) {
    struct Case {
        const char* what;
        std::size_t at;  // of the byte replaced, counted in the whole file
        std::uint8_t value;
    };
    const Case cases[] = {
        {"another magic", 1, 'F'},
        {"another version", 4, 0xc5},
        {"unknown flags", 5, 0x40},
        {"a target past the end", 10 + 2, 200},
        {"a label index past the table", 10 + 5, 0x63},
        // The last arc of the state at 7 leads back to it: a cycle, never a word.
        {"a cycle", 10 + 12, 7},
    };
    for (const auto& c : cases) {
        auto file = SmallAutomaton();
        file[c.at] = c.value;
        EXPECT_THROW(Sequences(file), mf::FormatError) << c.what;
    }
    auto cut = SmallAutomaton();
    cut.resize(cut.size() - 4);
    EXPECT_THROW(Sequences(cut), mf::FormatError) << "cut short";
}

TEST(MorfologikDictionary, DecodesLemmasByBytesWithEachEncoding) {
    mf::DictionaryInfo suffixes, prefixes, infixes;
    prefixes.usesPrefixes = true;
    infixes.usesInfixes = true;
    struct Case {
        const mf::DictionaryInfo& info;
        std::string sequence, form, lemma, tags;
    };
    const Case cases[] = {
        // "ia" is two bytes; "ł" in the ending is two more.
        {suffixes, "żółwia+C+subst:sg:gen:m2", "żółwia", "żółw", "subst:sg:gen:m2"},
        {suffixes, "szedł+Giść+verb", "szedł", "iść", "verb"},
        {prefixes, "nieładny+DA+adj:sg:nom:m1:pos", "nieładny", "ładny", "adj:sg:nom:m1:pos"},
        {prefixes, "najlepszego+ALdobry+adj", "najlepszego", "dobry", "adj"},
        {infixes, "abXcd+CBA+x", "abXcd", "abcd", "x"},
        // Tags keep their alternatives; an entry may have none.
        {prefixes, "Paryżu+AB+subst:sg:loc:m3+subst:sg:voc:m3", "Paryżu", "Paryż", "subst:sg:loc:m3+subst:sg:voc:m3"},
        {suffixes, "kot+A", "kot", "kot", ""},
    };
    for (const auto& c : cases) {
        const auto entry = mf::DecodeSequence(c.sequence, c.info);
        EXPECT_EQ(entry.form, c.form) << c.sequence;
        EXPECT_EQ(entry.lemma, c.lemma) << c.sequence;
        EXPECT_EQ(entry.tags, c.tags) << c.sequence;
    }
    for (const char* damaged : {"kot", "kot+", "kot+E+x", "kot+@+x"}) {
        EXPECT_THROW(mf::DecodeSequence(damaged, suffixes), mf::FormatError) << damaged;
    }
    EXPECT_THROW(mf::DecodeSequence("kot+CC+x", prefixes), mf::FormatError);
}

TEST(MorfologikDictionary, ReadsTheInfoFileAndRefusesWhatItCannotDecode) {
    const auto info = mf::ParseInfo(
        "# Morfologik Polish dictionary.\r\nfsa.dict.separator=+\r\nfsa.dict.encoding=UTF-8\r\n"
        "fsa.dict.uses-prefixes=true\r\nfsa.dict.uses-infixes=false\r\n");
    EXPECT_EQ(info.separator, '+');
    EXPECT_TRUE(info.usesPrefixes);
    EXPECT_FALSE(info.usesInfixes);
    EXPECT_THROW(mf::ParseInfo("fsa.dict.separator=+\nfsa.dict.encoding=iso-8859-2\n"), mf::FormatError);
    EXPECT_THROW(mf::ParseInfo("fsa.dict.encoding=UTF-8\n"), mf::FormatError);
    EXPECT_THROW(mf::ParseInfo("fsa.dict.separator=+\nfsa.dict.encoding=UTF-8\nfsa.dict.encoder=prefix\n"),
                 mf::FormatError);
}

class TaggedFormsFile : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(path_, std::ios::binary) << text;
        return path_;
    }
    void TearDown() override { std::filesystem::remove(path_); }

private:
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  (std::string("tagged-forms-") + testing::UnitTest::GetInstance()->current_test_info()->name() +
                                   "-" + std::to_string(getpid()) + ".txt");
};

TEST_F(TaggedFormsFile, ReadsFormLemmaAndTagsKeepingCase) {
    const auto forms = ReadTaggedForms(Write("Paryżu\tParyż\tsubst:sg:loc:m3\r\n\nżółwia\tżółw\tsubst:sg:gen:m2+subst:sg:acc:m2\n"));
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].form, u"Paryżu");
    EXPECT_EQ(forms[0].lemma, u"Paryż");
    EXPECT_EQ(forms[0].tags, "subst:sg:loc:m3");
    EXPECT_EQ(forms[1].form, u"żółwia");
    EXPECT_EQ(forms[1].tags, "subst:sg:gen:m2+subst:sg:acc:m2");
}

TEST_F(TaggedFormsFile, NamesTheLineThatIsNoTaggedForm) {
    for (const char* bad : {"kot\tkot\tsubst\n\tpies\tsubst\n", "kot\tkot\tsubst\nkot kot subst\n",
                            "kot\tkot\tsubst\nkot\tkot\tsubst\tx\n", "kot\tkot\tsubst\nk\xc3t\tkot\tsubst\n"}) {
        try {
            ReadTaggedForms(Write(bad));
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(":2:"), std::string::npos) << e.what();
        }
    }
}

TEST(TaggedForms, JoinTheFormsTheLexiconRestoresWithTheirCase) {
    // The word list of the fixture has neither form; the tagged forms bring them, a name capitalised.
    std::string error;
    const auto file = LexiconFile::Open(VANTREL_TAGGED_FIXTURE_LEXICON, error);
    ASSERT_TRUE(file) << error;
    const Restorer restorer(file->lexicon());
    EXPECT_EQ(restorer.Restore(u"Kot z zolwiami."), u"Kot z żółwiami.");
    EXPECT_EQ(restorer.Restore(u"W Lodzi."), u"W Łodzi.");
    EXPECT_EQ(restorer.Restore(u"zolw"), u"żółw") << "the word list's forms stay";
}

TEST(TaggedForms, AddOnlyTheFormsWhosePlainSpellingTheWordListLacks) {
    std::vector<std::u16string> forms = {u"żółw", u"Łask"};
    const std::vector<TaggedForm> tagged = {
        {u"Łodzi", u"Łódź", "subst:sg:gen:f"},   {u"żołw", u"żołw", "subst:sg:nom:m2"},
        {u"łask", u"łaska", "subst:pl:gen:f"},   {u"żółwiami", u"żółw", "subst:pl:inst:m1"},
        {u"żółwiami", u"żółw", "subst:pl:inst:m2"},
    };
    EXPECT_EQ(AddFormsFillingGaps(forms, tagged), 2u);
    EXPECT_EQ(forms, (std::vector<std::u16string>{u"żółw", u"Łask", u"Łodzi", u"żółwiami"}));
}

TEST(RankedWords, LeavesOutPlainSpellingsRankedFarBelowTheirLetteredForm) {
    std::vector<std::u16string> ranked(400, u"filler");
    ranked[2] = u"się";
    ranked[4] = u"że";
    ranked[57] = u"ze";     // 58th beside 5th: a word of its own
    ranked[272] = u"sie";   // 273rd beside 3rd: "się" typed without its letter
    ranked[9] = u"prac";    // the plain spelling ranks higher than its lettered form
    ranked[300] = u"prać";
    ranked[100] = u"kot";   // no lettered form at all
    const auto kept = WithoutPlainTypedWords(ranked);
    const auto has = [&](std::u16string_view word) { return std::find(kept.begin(), kept.end(), word) != kept.end(); };
    EXPECT_FALSE(has(u"sie"));
    for (const auto* word : {u"się", u"że", u"ze", u"prac", u"prać", u"kot"}) EXPECT_TRUE(has(word));
    EXPECT_EQ(kept.size(), ranked.size() - 1);
    EXPECT_EQ(kept[57], u"ze") << "the words before a dropped one keep their rank";
}

}  // namespace
}  // namespace vantrel::restorer
