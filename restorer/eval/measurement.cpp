#include "restorer/eval/measurement.h"

#include <algorithm>
#include <string>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {

Measurement& Measurement::operator+=(const Measurement& other) {
    words += other.words;
    wordsRight += other.wordsRight;
    polishWords += other.polishWords;
    polishWordsRight += other.polishWordsRight;
    withinReach += other.withinReach;
    typedChanges.insert(typedChanges.end(), other.typedChanges.begin(), other.typedChanges.end());
    return *this;
}

Measurement Measure(const Restorer& restorer, std::u16string_view truth) {
    const std::u16string typed = Folded(truth);
    const auto words = ScanWords(typed);
    const auto ranked = restorer.RankAll(typed, words, true);
    const auto typedRanked = restorer.RankAll(typed, words, false);
    Measurement m;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::u16string_view written = truth.substr(words[i].begin, words[i].end - words[i].begin);
        const std::u16string_view plain =
            std::u16string_view(typed).substr(words[i].begin, words[i].end - words[i].begin);
        const std::u16string_view chosen = ranked[i].empty() ? plain : std::u16string_view(ranked[i].front().spelling);
        const bool right = chosen == written;
        const bool reachable = ranked[i].empty()
                                   ? plain == written
                                   : std::any_of(ranked[i].begin(), ranked[i].end(),
                                                 [&](const RankedForm& r) { return r.spelling == written; });
        ++m.words;
        m.wordsRight += right;
        m.withinReach += reachable;
        if (ContainsPolishLetter(written)) {
            ++m.polishWords;
            m.polishWordsRight += right;
        }
        if (!typedRanked[i].empty() && typedRanked[i].front().spelling != plain) {
            m.typedChanges.push_back({typedRanked[i].front().probability, typedRanked[i].front().spelling == written});
        }
    }
    return m;
}

double ChooseThreshold(std::vector<TypedChange> changes, double errorRate) {
    std::sort(changes.begin(), changes.end(),
              [](const TypedChange& a, const TypedChange& b) { return a.confidence > b.confidence; });
    double threshold = 1.0;
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        wrong += !changes[i].right;
        // Only where the next change is less sure can the line be drawn.
        const bool boundary = i + 1 == changes.size() || changes[i + 1].confidence < changes[i].confidence;
        if (boundary && wrong <= errorRate * static_cast<double>(i + 1)) threshold = changes[i].confidence;
    }
    return threshold;
}

ThresholdOutcome AtThreshold(const std::vector<TypedChange>& changes, double threshold) {
    ThresholdOutcome outcome;
    for (const auto& change : changes) {
        if (change.confidence < threshold) continue;
        ++outcome.changed;
        outcome.wrong += !change.right;
    }
    return outcome;
}

}  // namespace vantrel::restorer
