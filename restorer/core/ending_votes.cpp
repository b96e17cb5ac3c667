/*
 * Describes the surroundings of a word as short strings, hashes each with an ending into a key and
 * adds up the weights the lexicon holds under those keys. The features do not depend on the
 * ending, so one list serves every ending compared. Learnt votes are found only by the exact same
 * strings: changing a kind letter, a length or the separator calls for a newly built lexicon.
 */
#include "restorer/core/ending_votes.h"

#include <algorithm>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_chain.h"
#include "restorer/core/word_keys.h"

namespace vantrel::restorer {
namespace {

constexpr std::size_t kWordEndingLength = 3;
constexpr std::size_t kNeighbourEndingLength = 2;

// A word no longer than `length` comes back whole: the last 2 of "sad" are "ad", of "a" just "a".
std::u16string_view Tail(std::u16string_view word, std::size_t length) {
    return word.substr(word.size() > length ? word.size() - length : 0);
}

// The kind keeps equal text from different places apart. Kind x with "sad" and "przed" gives
// "xsad|przed"; without a second part it is "xsad".
std::u16string Feature(char16_t kind, std::u16string_view first, std::u16string_view second = {}) {
    std::u16string feature(1, kind);
    feature += first;
    if (!second.empty()) (feature += u'|') += second;
    return feature;
}

// Capitals tell a heading, a name or an abbreviation (IDE, OSC) from running text.
std::u16string_view CasePattern(std::u16string_view word) {
    // A single capital counts as "C", since it cannot show whether the whole word is in capitals.
    // The word must not be empty.
    if (word.size() > 1 && std::all_of(word.begin(), word.end(), IsUpperLetter)) return u"A";
    return IsUpperLetter(word.front()) ? u"C" : u"a";
}

}  // namespace

std::u16string_view VotedEnding(std::u16string_view lowerForm) { return Tail(lowerForm, 1); }

std::vector<std::u16string> EndingFeatures(std::u16string_view typed, const std::vector<ScannedWord>& words,
                                           std::size_t index) {
    const auto around = TokensAround(typed, words, index);
    // The middle of five: two tokens before it, two after.
    const std::u16string_view word = around[2];
    const std::u16string_view wordEnding = Tail(word, kWordEndingLength);
    const std::u16string_view cases =
        CasePattern(typed.substr(words[index].begin, words[index].end - words[index].begin));
    // Votes are only added, so a combination such as ending with neighbour needs a feature of its
    // own to count for more than its parts.
    return {
        Feature(u'b', {}),  // the ending's own standing
        Feature(u'w', word),
        Feature(u'e', wordEnding),
        Feature(u'l', around[1]),
        Feature(u'L', around[0]),
        Feature(u'r', around[3]),
        Feature(u'R', around[4]),
        Feature(u'm', Tail(around[1], kNeighbourEndingLength)),
        Feature(u'n', Tail(around[3], kNeighbourEndingLength)),
        Feature(u'x', wordEnding, around[1]),
        Feature(u'y', wordEnding, around[3]),
        Feature(u'c', cases),
        Feature(u'd', cases, wordEnding),
        Feature(u'g', cases, around[1]),
    };
}

std::uint32_t EndingVoteKey(std::u16string_view feature, std::u16string_view ending) {
    // The key is 32 bits without the text, so different pairs can share one.
    return CountKey(CountKind::EndingVote, HashName(feature), HashName(ending));
}

double EndingVotes(const Lexicon& lexicon, const std::vector<std::u16string>& features, std::u16string_view ending) {
    double votes = 0;
    for (const auto& feature : features) votes += lexicon.EndingVote(EndingVoteKey(feature, ending));
    return votes;
}

}  // namespace vantrel::restorer
