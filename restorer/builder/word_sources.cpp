#include "restorer/builder/word_sources.h"

#include <unordered_map>
#include <unordered_set>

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

std::size_t AddFormsFillingGaps(std::vector<std::u16string>& forms, const std::vector<TaggedForm>& tagged) {
    std::unordered_set<std::u16string> spellings;
    spellings.reserve(forms.size());
    for (const auto& form : forms) spellings.insert(FoldedLower(form));
    std::size_t added = 0;
    const std::u16string* previous = nullptr;
    for (const auto& entry : tagged) {
        if (previous && *previous == entry.form) continue;  // a form's lines stand together
        previous = &entry.form;
        if (spellings.count(FoldedLower(entry.form)) == 0) {
            forms.push_back(entry.form);
            ++added;
        }
    }
    return added;
}

}  // namespace vantrel::restorer
