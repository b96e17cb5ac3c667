#include "restorer/eval/measurement.h"

#include <algorithm>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {
namespace {

// Typing the held-out text again with a stricter threshold ends within this many passes, or
// nothing is changed as typed.
constexpr int kMostTypingPasses = 8;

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
        const std::size_t from = Restorer::TypedContextStart(caret);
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
    const auto withinRate = [&](std::size_t wrong, std::size_t changed) {
        return static_cast<double>(wrong) <= errorRate * static_cast<double>(changed);
    };
    // One typing shows every change offered and how sure it was, so the threshold is read off it:
    // the most doubt at which the surest changes stay within the rate. The changes made alter the
    // context of later words, so each threshold read is typed again, until the typing made with it
    // keeps to the rate; each reading is stricter than the last, and a few passes do.
    double maxDoubt = 1.0;
    for (int pass = 0; pass < kMostTypingPasses; ++pass) {
        const Typing typed = typeAll(maxDoubt);
        if (withinRate(typed.wrong, typed.changed)) return maxDoubt;
        std::vector<TypedChange> offered = typed.offered;
        std::sort(offered.begin(), offered.end(),
                  [](const TypedChange& a, const TypedChange& b) { return a.doubt < b.doubt; });
        double readOff = 0;
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < offered.size(); ++i) {
            wrong += !offered[i].right;
            const bool lastOfItsDoubt = i + 1 == offered.size() || offered[i + 1].doubt != offered[i].doubt;
            if (lastOfItsDoubt && offered[i].doubt < maxDoubt && withinRate(wrong, i + 1)) readOff = offered[i].doubt;
        }
        if (readOff == 0) return 0.0;
        maxDoubt = readOff;
    }
    return 0.0;
}

}  // namespace vantrel::restorer
