#include "restorer/builder/ranked_words.h"

#include <unordered_map>

#include "restorer/core/polish_letters.h"

namespace vantrel::restorer {
namespace {

// By Zipf's law a word's frequency goes as one over its rank: a plain spelling ranked this many
// times lower than its lettered form is seen less than a twentieth as often. Texts typed without
// Polish letters put the plain spellings of common words at 1 to 5% of their forms.
constexpr std::size_t kPlainTypedRankRatio = 20;

}  // namespace

std::vector<std::u16string> WithoutPlainTypedWords(std::vector<std::u16string> ranked) {
    std::unordered_map<std::u16string, std::size_t> bestLetteredRank;
    for (std::size_t rank = 1; rank <= ranked.size(); ++rank) {
        const auto& word = ranked[rank - 1];
        if (ContainsPolishLetter(word)) bestLetteredRank.try_emplace(FoldedLower(word), rank);
    }
    std::vector<std::u16string> kept;
    kept.reserve(ranked.size());
    for (std::size_t rank = 1; rank <= ranked.size(); ++rank) {
        auto& word = ranked[rank - 1];
        if (!ContainsPolishLetter(word)) {
            const auto lettered = bestLetteredRank.find(Lower(word));
            if (lettered != bestLetteredRank.end() && lettered->second * kPlainTypedRankRatio <= rank) continue;
        }
        kept.push_back(std::move(word));
    }
    return kept;
}

}  // namespace vantrel::restorer
