/*
 * Gives the lexicon reader missing, malformed, corrupted and deliberately slow files, and checks
 * that they are refused with a telling message or used within bounds. Most tests spoil a fresh
 * copy of the fixture's bytes in memory and pass it to Lexicon::FromBytes; two go through
 * LexiconFile::Open to see the path named. Header damage must stop the opening. Damage behind the
 * header does not, so there a Restorer runs on the result and only properties that hold for any
 * content are checked. The slow lexicon is assembled from nothing, to test the step budgets.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "restorer/core/lexicon.h"
#include "restorer/core/lexicon_format.h"
#include "restorer/core/restorer.h"
#include "restorer/platform/lexicon_file.h"

namespace vantrel::restorer {
namespace {

std::vector<std::byte> FixtureBytes() {
    std::ifstream in(VANTREL_FIXTURE_LEXICON, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

// Overwrites four bytes in the machine's own byte order; the offset must leave room for them.
// Float fields are set through their bit patterns.
void SetField(std::vector<std::byte>& bytes, std::size_t offset, std::uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(DamagedLexiconTest, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(LexiconFile::Open("no-such-folder/polish.lexicon", error));
    EXPECT_NE(error.find("cannot open no-such-folder/polish.lexicon"), std::string::npos) << error;
}

TEST(DamagedLexiconTest, ABadHeaderIsRefusedWithWhatIsWrong) {
    using format::Header;
    // The message is a fragment looked for in the error, not the whole text.
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::byte>&);
        const char* message;
    };
    // Among the float patterns, 0x40000000 is 2.0, 0x7FC00000 is not a number and 0xBF800000 is
    // -1.0. Each case spoils one thing, so that the message can be traced to it.
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"header cut", [](auto& b) { b.resize(sizeof(Header) - 1); }, "too short"},
        {"last byte cut", [](auto& b) { b.pop_back(); }, "cut short"},
        {"foreign magic", [](auto& b) { std::memcpy(b.data(), "%PDF-1.4", 8); }, "not a Vantrel lexicon"},
        {"later version", [](auto& b) { SetField(b, offsetof(Header, version), format::kVersion + 1); },
         "format version"},
        {"transitions past the end",
         [](auto& b) { SetField(b, offsetof(Header, transitionCount), static_cast<std::uint32_t>(b.size())); },
         "damaged"},
        {"weights past the end",
         [](auto& b) { SetField(b, offsetof(Header, tokens.valuesOffset), static_cast<std::uint32_t>(b.size()) + 4); },
         "damaged"},
        {"buckets cut short",
         [](auto& b) {
             // The offset itself still lies in the file, eight bytes before its end, so checking
             // where the table starts is not enough to refuse it.
             SetField(b, offsetof(Header, endingVotes.bucketsOffset), static_cast<std::uint32_t>(b.size()) - 8);
         },
         "damaged"},
        {"sure endings past the end",
         [](auto& b) { SetField(b, offsetof(Header, sureEndings.keyCount), static_cast<std::uint32_t>(b.size())); },
         "damaged"},
        {"rows of the wrong width", [](auto& b) { SetField(b, offsetof(Header, classes.width), 3); }, "damaged"},
        {"buckets beyond reason", [](auto& b) { SetField(b, offsetof(Header, tokens.bucketBits), 40); }, "damaged"},
        {"misaligned keys", [](auto& b) { SetField(b, offsetof(Header, pairs.keysOffset), 73); }, "damaged"},
        {"doubt beyond 1", [](auto& b) { SetField(b, offsetof(Header, autoChangeDoubt), 0x40000000); }, "damaged"},
        {"a setting that is no number",
         [](auto& b) { SetField(b, offsetof(Header, settings.unseenCount), 0x7FC00000); }, "damaged"},
        {"a negative setting", [](auto& b) { SetField(b, offsetof(Header, settings.voteWeight), 0xBF800000); },
         "damaged"},
        {"root outside", [](auto& b) { SetField(b, offsetof(Header, root), 0xFFFFFF); }, "damaged"},
        {"too many symbols", [](auto& b) { SetField(b, offsetof(Header, symbolCount), 5000); }, "damaged"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, or the damage would add up and an earlier fault could hide a
        // later one.
        auto bytes = FixtureBytes();
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(Lexicon::FromBytes(bytes, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DamagedLexiconTest, AFileRefusedOnDiskNamesTheFile) {
    const auto path = std::filesystem::temp_directory_path() / "vantrel-foreign.lexicon";
    // Longer than any header, so that it is refused for what it holds, not for its length.
    std::ofstream(path, std::ios::binary) << "not a lexicon at all" << std::string(4096, ' ');
    std::string error;
    EXPECT_FALSE(LexiconFile::Open(path, error));
    // Open puts the path before the reader's own message.
    EXPECT_NE(error.find("vantrel-foreign.lexicon: the file is not a Vantrel lexicon"), std::string::npos) << error;
    std::filesystem::remove(path);
}

// Garbage inside the sections opens (only the header is checked up front) and must give wrong
// answers at worst, never more than letters changed: the sanitizers watch every read.
TEST(DamagedLexiconTest, GarbageInsideTheSectionsNeverReadsOutsideTheFile) {
    const auto intact = FixtureBytes();
    // The distribution below needs a byte after the header: without one its lower bound would
    // exceed its upper.
    ASSERT_GT(intact.size(), sizeof(format::Header));
    // A fixed seed, so that a failing round can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        auto bytes = intact;
        // From 1 to 40 bytes: round 0 replaces one, round 39 forty, round 40 one again. A position
        // may be drawn twice, so this is an upper limit.
        const int flips = 1 + round % 40;
        for (int i = 0; i < flips; ++i) {
            std::uniform_int_distribution<std::size_t> at(sizeof(format::Header), bytes.size() - 1);
            bytes[at(random)] = static_cast<std::byte>(random());
        }
        std::string error;
        const auto lexicon = Lexicon::FromBytes(bytes, error);
        ASSERT_TRUE(lexicon) << error;
        const Restorer restorer(*lexicon);
        const std::u16string text = u"Stanął przed sad. Zazolc gesla jazn, zolw ZOLW Lask laczka w sad";
        // Damaged weights may pick any form, so the winner is not compared. Folding both sides
        // leaves only differences beyond the Polish letters to be seen.
        EXPECT_EQ(Folded(restorer.Restore(text)), Folded(text));
        // Positions 13 to 16 hold "sad"; an empty list is acceptable too.
        for (const auto& form : restorer.Alternatives(text, 13, 16)) EXPECT_EQ(Folded(form.spelling), u"sad");
        const std::u16string typed = u"przed sad ";
        // No decision is a valid answer here. If there is one, it must cover just "sad", at 6 up
        // to but not including 9.
        if (const auto decision = restorer.WordJustTyped(typed)) {
            EXPECT_EQ(decision->begin, 6u);
            EXPECT_EQ(decision->end, 9u);
            EXPECT_EQ(Folded(decision->replacement), u"sad");
            for (const auto& change : decision->changes) {
                EXPECT_TRUE(change.position >= 6 && change.position < 9 && IsPolishLetter(change.letter));
            }
        }
    }
}

// A lexicon made to be slow: after "z", 47 states each lead on by z, ź and ż to the next, so
// that a word of z's has 3^47 paths to try and no form at their end; beside them, "żółw".
std::vector<std::byte> CraftedSlowLexicon() {
    using format::kFinal, format::kLastTransition, format::kTargetShift;
    // The root takes one z and each of these states one more, so a full path is 48 letters long.
    constexpr std::uint32_t kDepth = 47;
    // A letter's index is its symbol number in the transitions below; index 0 is only a filler.
    const std::vector<char16_t> letters = {0, u'w', u'z', u'ó', u'ł', u'ź', u'ż'};  // symbols 1..6
    // Packs a transition into one word: the symbol in the low bits, then the flags, with the index
    // of the next state's first transition above them.
    const auto arc = [](std::uint32_t symbol, std::uint32_t target, std::uint32_t flags = 0) {
        return symbol | flags | (target << kTargetShift);
    };
    // Transition 0 is a filler and the root has 1 and 2, so the slow states start at 3. With three
    // transitions each they end at 143, and the "żółw" branch starts at 144.
    const std::uint32_t firstSlow = 3, firstZolw = firstSlow + 3 * kDepth;
    std::vector<std::uint32_t> transitions = {0, arc(2, firstSlow), arc(6, firstZolw, kLastTransition)};
    for (std::uint32_t state = 0; state < kDepth; ++state) {
        // State 0 occupies 3 to 5 and leads to 6; the last, at 141, leads to 0, which is no state.
        // None of these transitions is final, so no path spells a word.
        const std::uint32_t next = state + 1 < kDepth ? firstSlow + 3 * (state + 1) : 0;
        transitions.push_back(arc(2, next));
        transitions.push_back(arc(5, next));
        transitions.push_back(arc(6, next, kLastTransition));
    }
    // After the root's ż come ó at 144, ł at 145 and w at 146, each the sole transition of its
    // state. Only the w is final.
    transitions.push_back(arc(3, firstZolw + 1, kLastTransition));
    transitions.push_back(arc(4, firstZolw + 2, kLastTransition));
    transitions.push_back(arc(1, 0, kLastTransition | kFinal));

    format::Header header{};
    std::memcpy(header.magic, format::kMagic, sizeof header.magic);
    header.version = format::kVersion;
    header.headerSize = sizeof header;
    header.settings = {0.01f, 0.00001f, 1.0f, 4.0f, 2.0f};
    // Room for the header comes first, but it is filled in last, once the offsets are known.
    std::vector<std::byte> bytes(sizeof header);
    // Pads to a multiple of four before adding a section and returns where it begins. The data
    // must not lie in bytes itself, since resize may move the storage.
    const auto append = [&](const void* data, std::size_t size) {
        while (bytes.size() % 4 != 0) bytes.push_back(std::byte{0});
        const auto offset = static_cast<std::uint32_t>(bytes.size());
        bytes.resize(bytes.size() + size);
        std::memcpy(bytes.data() + offset, data, size);
        return offset;
    };
    header.symbolCount = static_cast<std::uint32_t>(letters.size());
    header.symbolsOffset = append(letters.data(), letters.size() * 2);
    header.transitionCount = static_cast<std::uint32_t>(transitions.size());
    header.transitionsOffset = append(transitions.data(), transitions.size() * 4);
    header.root = 1;
    const std::uint32_t noBuckets[2] = {0, 0};
    // All five tables are empty and share this one offset.
    const std::uint32_t empty = append(noBuckets, sizeof noBuckets);
    for (auto* table : {&header.tokens, &header.classes, &header.pairs, &header.endingVotes, &header.sureEndings}) {
        *table = {0, empty, empty, empty, 1, 0};
    }
    // The loop gave every table width 1; these three take the format's own widths, as a wrong
    // width can get the file refused.
    header.sureEndings.width = format::kSureEndingWidth;
    header.tokens.width = format::kTokenWidth;
    header.classes.width = format::kClassWidth;
    header.fileSize = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

TEST(DamagedLexiconTest, ACraftedSlowLexiconCostsBoundedWork) {
    const auto bytes = CraftedSlowLexicon();
    std::string error;
    const auto lexicon = Lexicon::FromBytes(bytes, error);
    ASSERT_TRUE(lexicon) << error;
    const std::u16string slow(Lexicon::kMaxWordLength, u'z');

    // One look-up reads at most its share, however many paths the file offers.
    WalkBudget budget(100 * Lexicon::kStepsPerLookup);
    EXPECT_TRUE(lexicon->Forms(slow, budget).empty());
    // Exactly one share of the hundred is gone: the limit ended the search, not the end of the
    // paths.
    EXPECT_EQ(budget.Left(), 99 * Lexicon::kStepsPerLookup);
    // A look-up of a spent budget reads nothing.
    WalkBudget spent(0);
    // "zolw" does have a form here, so an empty result can only come from the budget.
    EXPECT_TRUE(lexicon->Forms(u"zolw", spent).empty());

    const Restorer restorer(*lexicon);
    // Shows that the word is restored when the budget suffices, so that its staying plain below
    // means something.
    EXPECT_EQ(restorer.Restore(u"zolw"), u"żółw");
    // A whole restore shares one budget of Restorer::kStepsPerWord a word: the slow words spend it
    // long before the end, and the words after them are no longer looked up.
    std::u16string text;
    for (int i = 0; i < 200; ++i) (text += slow) += u' ';
    text += u"zolw";
    EXPECT_EQ(restorer.Restore(text), text);
    // The space ends the last word; without it there would be no decision whatever the budget.
    EXPECT_FALSE(restorer.WordJustTyped(text + u' '));
}

}  // namespace
}  // namespace vantrel::restorer
