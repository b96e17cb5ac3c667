#include "restorer/eval/measurement.h"

#include <algorithm>
#include <cmath>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {
namespace {

// The search for the threshold: doubts from 10^kLeastDoubtExponent to 1, halved in log this often.
constexpr double kLeastDoubtExponent = -40;
constexpr int kSearchSteps = 20;

}  // namespace

Measurement& Measurement::operator+=(const Measurement& other) {
    words += other.words;
    wordsRight += other.wordsRight;
    polishWords += other.polishWords;
    polishWordsRight += other.polishWordsRight;
    withinReach += other.withinReach;
    return *this;
}

Measurement Measure(const Restorer& restorer, std::u16string_view truth) {
    const std::u16string typed = Folded(truth);
    const auto words = ScanWords(typed);
    const auto ranked = restorer.RankAll(typed, words, true);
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
    }
    return m;
}

Typing& Typing::operator+=(const Typing& other) {
    changed += other.changed;
    wrong += other.wrong;
    offered.insert(offered.end(), other.offered.begin(), other.offered.end());
    return *this;
}

Typing TypeAsAPerson(const Restorer& restorer, std::u16string_view truth, double maxDoubt,
                     const TypedChangeSeen& seen) {
    Typing typing;
    std::u16string pane = Folded(truth);
    // A word may be ended twice ("zolw, "); it is judged by the same words the second time.
    std::size_t lastJudged = pane.size();
    for (std::size_t caret = 1; caret <= pane.size(); ++caret) {
        if (!EndsTypedWord(pane[caret - 1])) continue;
        const std::size_t from = caret > Restorer::kTypedContext ? caret - Restorer::kTypedContext : 0;
        const auto decision = restorer.WordJustTyped(std::u16string_view(pane).substr(from, caret - from));
        if (!decision || decision->changes.empty() || from + decision->begin == lastJudged) continue;
        lastJudged = from + decision->begin;
        const std::size_t length = decision->end - decision->begin;
        const bool right = truth.substr(lastJudged, length) == decision->replacement;
        typing.offered.push_back({decision->doubt, right});
        if (decision->doubt > maxDoubt) continue;
        ++typing.changed;
        typing.wrong += !right;
        if (seen) seen(pane, lastJudged, decision->replacement, decision->doubt, right);
        pane.replace(lastJudged, length, decision->replacement);
    }
    return typing;
}

double ChooseMaxDoubt(const Restorer& restorer, const std::vector<std::u16string>& documents, double errorRate) {
    const auto typeAll = [&](double maxDoubt) {
        Typing all;
        for (const auto& document : documents) all += TypeAsAPerson(restorer, document, maxDoubt);
        return all;
    };
    const auto withinRate = [&](const Typing& typing) {
        return static_cast<double>(typing.wrong) <= errorRate * static_cast<double>(typing.changed);
    };
    if (withinRate(typeAll(1.0))) return 1.0;
    // The share of wrong changes grows with the doubt allowed, nearly always: halve the range
    // between a doubt that qualifies and one that does not.
    double low = kLeastDoubtExponent, high = 0;
    Typing atLow = typeAll(std::pow(10.0, low));
    if (!withinRate(atLow)) return 0.0;
    for (int step = 0; step < kSearchSteps; ++step) {
        const double middle = (low + high) / 2;
        Typing atMiddle = typeAll(std::pow(10.0, middle));
        if (withinRate(atMiddle)) {
            low = middle;
            atLow = std::move(atMiddle);
        } else {
            high = middle;
        }
    }
    // The doubt of the least sure change made: any doubt up to the next one makes the same changes.
    const double limit = std::pow(10.0, low);
    double most = 0;
    for (const auto& change : atLow.offered) {
        if (change.doubt <= limit) most = std::max(most, change.doubt);
    }
    return most;
}

}  // namespace vantrel::restorer
