#include "restorer/core/restorer.h"

#include <algorithm>

#include "restorer/core/lexicon_format.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/word_context.h"
#include "restorer/core/word_keys.h"

namespace vantrel::restorer {
namespace {

// Added to every form's count, so that a form never seen still has a chance.
constexpr double kUnseenFormCount = 0.5;
// How much a neighbour's evidence must add up to before it outweighs the forms' own counts.
constexpr double kNeighbourPrior = 3.0;
// The same for what a neighbour says of the endings of words beside it.
constexpr double kEndingSmoothing = 2000.0;
// How sure a word typed as no known form is to be right as typed, as a count of times seen.
constexpr double kUnknownWordCount = 0.5;
// The words before the caret that as-you-type looks at: enough for the word and its neighbour.
constexpr std::size_t kTypedContext = 256;

std::u16string Folded(std::u16string_view word) {
    std::u16string folded(word);
    for (auto& c : folded) c = FoldLetter(c);
    return folded;
}

void AddChanges(std::u16string_view typed, std::size_t at, std::u16string_view spelling,
                std::vector<LetterChange>& changes) {
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] != spelling[i]) changes.push_back({at + i, spelling[i]});
    }
}

}  // namespace

std::u16string InCaseOf(std::u16string_view typed, std::u16string_view spelling) {
    std::u16string cased(spelling);
    for (std::size_t i = 0; i < cased.size() && i < typed.size(); ++i) {
        cased[i] = IsUpperLetter(typed[i]) ? ToUpperLetter(cased[i]) : ToLowerLetter(cased[i]);
    }
    return cased;
}

std::vector<RankedForm> Restorer::RankForms(std::u16string_view typed, std::u16string_view left,
                                            const std::u16string* right) const {
    struct Scored {
        std::u16string spelling;
        std::u16string lower;
        double count = 0, prior = 0, probability = 0;
    };
    std::vector<Scored> scored;
    for (const auto& form : lexicon_.Forms(typed)) {
        std::u16string spelling = InCaseOf(typed, form);
        if (std::none_of(scored.begin(), scored.end(), [&](const Scored& s) { return s.spelling == spelling; })) {
            scored.push_back({std::move(spelling), Lower(form)});
        }
    }
    if (scored.empty()) return {};

    double countTotal = 0;
    for (auto& s : scored) {
        s.count = lexicon_.WordCount(s.lower) + kUnseenFormCount;
        countTotal += s.count;
    }
    for (auto& s : scored) {
        s.prior = s.count / countTotal;
        s.probability = s.prior;
    }
    // Each neighbour gives P(form | neighbour), and the two are joined as independent evidence:
    // P(form | left, right) ~ P(form | left) P(form | right) / P(form).
    const auto weighBy = [&](char16_t pairSide, char16_t endingSide, std::u16string_view neighbour) {
        std::vector<double> given(scored.size());
        // What the neighbour says of the forms' endings (Bayes, with P(neighbour) as the smoothing
        // prior), then what it says of the forms themselves where it was seen beside them.
        const double running = std::max(1.0, lexicon_.RunningWords());
        const double neighbourShare = (lexicon_.PairCount(format::kNeighbourTotal, neighbour, u"") + 1) / (running + 1);
        double endingTotal = 0;
        for (std::size_t i = 0; i < scored.size(); ++i) {
            const std::u16string ending = WordEnding(scored[i].lower);
            const double together = lexicon_.PairCount(endingSide, neighbour, ending);
            const double endingCount = lexicon_.PairCount(format::kEndingTotal, u"", ending);
            given[i] =
                scored[i].prior * (together + kEndingSmoothing * neighbourShare) / (endingCount + kEndingSmoothing);
            endingTotal += given[i];
        }
        double pairTotal = 0;
        std::vector<double> pairCounts(scored.size());
        for (std::size_t i = 0; i < scored.size(); ++i) {
            pairCounts[i] = lexicon_.PairCount(pairSide, neighbour, scored[i].lower);
            pairTotal += pairCounts[i];
        }
        for (std::size_t i = 0; i < scored.size(); ++i) {
            const double byEnding = given[i] / endingTotal;
            given[i] = (pairCounts[i] + kNeighbourPrior * byEnding) / (pairTotal + kNeighbourPrior);
            scored[i].probability *= given[i] / scored[i].prior;
        }
    };
    weighBy(format::kLeftNeighbour, format::kLeftNeighbourOfEnding, left);
    if (right != nullptr) weighBy(format::kRightNeighbour, format::kRightNeighbourOfEnding, *right);

    // A word typed as no known form may still be right (a name, a foreign word): the less its
    // forms were seen, the more of the probability stays with leaving it.
    const bool typedIsAForm =
        std::any_of(scored.begin(), scored.end(), [&](const Scored& s) { return s.spelling == typed; });
    const double known =
        typedIsAForm ? 1.0
                     : (countTotal - kUnseenFormCount * static_cast<double>(scored.size())) /
                           (countTotal - kUnseenFormCount * static_cast<double>(scored.size()) + kUnknownWordCount);
    double total = 0;
    for (const auto& s : scored) total += s.probability;
    std::vector<RankedForm> ranked;
    for (const auto& s : scored) ranked.push_back({s.spelling, s.probability / total * known});
    // On a tie the word stays as typed.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const RankedForm& a, const RankedForm& b) {
        if (a.probability != b.probability) return a.probability > b.probability;
        return a.spelling == typed && b.spelling != typed;
    });
    return ranked;
}

std::vector<RankedForm> Restorer::Rank(std::u16string_view text, const std::vector<ScannedWord>& words,
                                       std::size_t index, bool useRight) const {
    const ScannedWord& word = words[index];
    const std::u16string_view typed = text.substr(word.begin, word.end - word.begin);
    if (!word.restorable || ContainsPolishLetter(typed)) return {};
    const std::u16string right = useRight ? RightNeighbour(text, words, index) : std::u16string();
    return RankForms(typed, LeftNeighbour(text, words, index), useRight ? &right : nullptr);
}

std::vector<LetterChange> Restorer::ChangesInRange(std::u16string_view text, std::size_t begin, std::size_t end) const {
    std::vector<LetterChange> changes;
    const auto words = ScanWords(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].end <= begin || words[i].begin >= end) continue;
        const auto ranked = Rank(text, words, i, true);
        if (ranked.empty()) continue;
        AddChanges(text.substr(words[i].begin, words[i].end - words[i].begin), words[i].begin, ranked.front().spelling,
                   changes);
    }
    return changes;
}

std::u16string Restorer::Restore(std::u16string_view text) const {
    std::u16string restored(text);
    for (const auto& change : ChangesInRange(text, 0, text.size())) restored[change.position] = change.letter;
    return restored;
}

std::optional<TypedWordDecision> Restorer::WordJustTyped(std::u16string_view beforeCaret) const {
    // The tail of the text from a space on, so that the cost does not grow with the text.
    std::size_t from = beforeCaret.size() > kTypedContext ? beforeCaret.size() - kTypedContext : 0;
    while (from > 0 && from < beforeCaret.size() && beforeCaret[from - 1] != u' ' && beforeCaret[from - 1] != u'\n')
        ++from;
    const std::u16string_view tail = beforeCaret.substr(from);
    const auto words = ScanWords(tail);
    if (words.empty()) return std::nullopt;
    const ScannedWord& word = words.back();
    // An apostrophe may go on into an ending (Kennedy'ego): the word is not over yet.
    if (word.end >= tail.size() || tail[word.end] == u'\'' || tail[word.end] == u'\x2019') return std::nullopt;
    const auto ranked = Rank(tail, words, words.size() - 1, false);
    const std::u16string_view typed = tail.substr(word.begin, word.end - word.begin);
    if (ranked.empty() || ranked.front().spelling == typed) return std::nullopt;

    TypedWordDecision decision;
    decision.begin = from + word.begin;
    decision.end = from + word.end;
    decision.replacement = ranked.front().spelling;
    decision.confidence = ranked.front().probability;
    decision.confident = decision.confidence >= lexicon_.AutoChangeThreshold();
    AddChanges(typed, decision.begin, decision.replacement, decision.changes);
    return decision;
}

std::vector<RankedForm> Restorer::Alternatives(std::u16string_view text, std::size_t wordBegin,
                                               std::size_t wordEnd) const {
    const auto words = ScanWords(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].end <= wordBegin || words[i].begin >= std::max(wordEnd, wordBegin + 1)) continue;
        if (!words[i].restorable) return {};
        const std::u16string_view written = text.substr(words[i].begin, words[i].end - words[i].begin);
        const std::u16string right = RightNeighbour(text, words, i);
        auto ranked = RankForms(Folded(written), LeftNeighbour(text, words, i), &right);
        std::erase_if(ranked, [&](const RankedForm& r) { return r.spelling == written; });
        return ranked;
    }
    return {};
}

}  // namespace vantrel::restorer
