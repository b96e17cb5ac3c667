#include "restorer/core/ending_votes.h"

#include <cstdlib>
#include <string>

#include "restorer/core/word_chain.h"
#include "restorer/core/word_keys.h"

namespace vantrel::restorer {
namespace {

std::size_t kVotedEndingLength = std::getenv("VANTREL_VEND") ? std::atoi(std::getenv("VANTREL_VEND")) : 1;
constexpr std::size_t kWordEndingLength = 3;
constexpr std::size_t kNeighbourEndingLength = 2;

std::u16string_view Tail(std::u16string_view word, std::size_t length) {
    return word.substr(word.size() > length ? word.size() - length : 0);
}

std::u16string Feature(char16_t kind, std::u16string_view first, std::u16string_view second = {}) {
    std::u16string feature(1, kind);
    feature += first;
    if (!second.empty()) (feature += u'|') += second;
    return feature;
}

}  // namespace

std::u16string_view VotedEnding(std::u16string_view lowerForm) { return Tail(lowerForm, kVotedEndingLength); }

std::vector<std::u16string> EndingFeatures(std::u16string_view typed, const std::vector<ScannedWord>& words,
                                           std::size_t index, bool useRight) {
    const auto around = TokensAround(typed, words, index);
    const std::u16string_view word = around[2];
    const std::u16string_view wordEnding = Tail(word, kWordEndingLength);
    std::vector<std::u16string> features = {
        Feature(u'b', {}),  // the ending's own standing
        Feature(u'w', word),
        Feature(u'e', wordEnding),
        Feature(u'l', around[1]),
        Feature(u'L', around[0]),
        Feature(u'm', Tail(around[1], kNeighbourEndingLength)),
        Feature(u'x', wordEnding, around[1]),
    };
    if (useRight) {
        features.push_back(Feature(u'r', around[3]));
        features.push_back(Feature(u'R', around[4]));
        features.push_back(Feature(u'n', Tail(around[3], kNeighbourEndingLength)));
        features.push_back(Feature(u'y', wordEnding, around[3]));
    }
    static const std::string extra = std::getenv("VANTREL_FX") ? std::getenv("VANTREL_FX") : "";
    if (extra.find('a') != std::string::npos) features.push_back(Feature(u'A', around[1], around[3]));
    if (extra.find('b') != std::string::npos) features.push_back(Feature(u'B', around[0], around[1]));
    if (extra.find('c') != std::string::npos) features.push_back(Feature(u'C', around[3], around[4]));
    if (extra.find('d') != std::string::npos) features.push_back(Feature(u'D', wordEnding, Tail(around[1], kNeighbourEndingLength)));
    if (extra.find('e') != std::string::npos) features.push_back(Feature(u'E', wordEnding, Tail(around[3], kNeighbourEndingLength)));
    if (extra.find('f') != std::string::npos) features.push_back(Feature(u'F', wordEnding, around[0]));
    if (extra.find('g') != std::string::npos) features.push_back(Feature(u'G', word, around[1]));
    if (extra.find('h') != std::string::npos) features.push_back(Feature(u'H', word, around[3]));
    return features;
}

std::uint32_t EndingVoteKey(std::u16string_view feature, std::u16string_view ending) {
    return CountKey(CountKind::EndingVote, HashName(feature), HashName(ending));
}

double EndingVotes(const Lexicon& lexicon, const std::vector<std::u16string>& features, std::u16string_view ending) {
    double votes = 0;
    for (const auto& feature : features) votes += lexicon.EndingVote(EndingVoteKey(feature, ending));
    return votes;
}

}  // namespace vantrel::restorer
