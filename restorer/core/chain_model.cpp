/*
 * Lists what a typed word may stand for and computes how likely one token is to follow another.
 * Token gathers the counts that belong to a single token, so that Transition needs to look up only
 * the pair counts. Transition starts from the next token's overall frequency and refines it
 * through the class levels, highest index first, down to the pair of tokens itself. The model
 * keeps no results between calls.
 */
#include "restorer/core/chain_model.h"

#include <algorithm>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_chain.h"
#include "restorer/core/word_keys.h"

namespace vantrel::restorer {

std::vector<Reading> ChainModel::Readings(std::u16string_view typed, WalkBudget& budget) const {
    std::vector<Reading> readings;
    for (const auto& form : lexicon_.Forms(typed, budget)) {
        std::u16string spelling = InCaseOf(typed, form);
        // Two forms may give the same spelling once put in the typed case; the first one stands
        // for both.
        if (std::none_of(readings.begin(), readings.end(), [&](const Reading& r) { return r.spelling == spelling; })) {
            readings.push_back({std::move(spelling), Lower(form)});
        }
    }
    // A word no list knows may still end in an ending that every known form spells the same way.
    if (readings.empty() && !ContainsPolishLetter(typed)) {
        std::u16string restored = lexicon_.WithSureEnding(typed);
        if (!restored.empty() && restored != typed) readings.push_back({restored, Lower(restored)});
    }
    // The typed spelling joins only beside other readings, marked foreign; an empty list tells the
    // caller to leave the word alone.
    if (!readings.empty() &&
        std::none_of(readings.begin(), readings.end(), [&](const Reading& r) { return r.spelling == typed; })) {
        readings.push_back({std::u16string(typed), Lower(typed), true});
    }
    return readings;
}

std::vector<Reading> ChainModel::Readings(std::u16string_view typed) const {
    WalkBudget budget(Lexicon::kStepsPerLookup);
    return Readings(typed, budget);
}

bool ChainModel::IsForeign(std::u16string_view written) const {
    WalkBudget budget(Lexicon::kStepsPerLookup);
    return IsForeign(written, budget);
}

bool ChainModel::IsForeign(std::u16string_view written, WalkBudget& budget) const {
    // Folding first gives the rivals of the plain spelling. If "się" is the only form, "sie"
    // matches just the reading marked foreign and is foreign, while "się" is not. A word without
    // readings is not foreign either.
    const auto readings = Readings(Folded(written), budget);
    const std::u16string lower = Lower(written);
    return !readings.empty() && std::none_of(readings.begin(), readings.end(),
                                             [&](const Reading& r) { return !r.foreign && r.lower == lower; });
}

ChainToken ChainModel::Token(std::u16string_view text, bool foreign) const {
    ChainToken token;
    token.name = HashName(text);
    const format::ModelSettings& settings = lexicon_.Settings();
    // Added to the frequencies below, so that a token never seen still gets some probability where
    // the setting is above zero.
    const double unseen = foreign ? settings.typedSpellingCount : settings.unseenCount;
    const Lexicon::Counts counts = lexicon_.TokenCounts(token.name);
    token.counts.count = Lexicon::CountOfWeight(counts.count);
    token.counts.frequency = token.counts.count + Lexicon::CountOfWeight(counts.ranked) + unseen;
    // Scaled here once, so Interpolated uses it as it is: a larger smoothing setting gives the
    // fallback more weight.
    token.counts.followers = settings.pairSmoothing * Lexicon::CountOfWeight(counts.followers[0]);
    for (std::size_t level = 0; level < kClassLevels; ++level) {
        // Takes the weight as stored, not the count converted from it.
        token.classes[level] = TokenClass(text, foreign, counts.count, lexicon_.Classes(), level);
        const Lexicon::Counts ofClass = lexicon_.ClassCounts(token.classes[level]);
        auto& classCounts = token.classCounts[level];
        classCounts.count = Lexicon::CountOfWeight(ofClass.count);
        classCounts.frequency = classCounts.count + Lexicon::CountOfWeight(ofClass.ranked) + unseen;
        classCounts.followers = settings.classSmoothing * Lexicon::CountOfWeight(ofClass.followers[level]);
    }
    token.ownClass = token.classes[0] == token.name;
    return token;
}

namespace {

// Witten-Bell: what was seen after `history` (`together` times with the token in question),
// interpolated with `fallback`.
double Interpolated(double together, const ChainToken::Counts& history, double fallback) {
    // With a count of 8, 2 followers, 4 times together and a fallback of 0.1 this gives (4 + 0.2)
    // / 10 = 0.42. A history never seen has nothing to divide by and leaves the fallback as it is.
    const double seen = history.count + history.followers;
    return seen > 0 ? (together + history.followers * fallback) / seen : fallback;
}

}  // namespace

double ChainModel::Transition(const ChainToken& previous, const ChainToken& next) const {
    // Down to the token's own frequency among all.
    double probability = next.counts.frequency / std::max(1.0, lexicon_.RunningWords());
    // Two tokens that are classes of their own have classes that say no more than they do.
    if (!(previous.ownClass && next.ownClass)) {
        for (std::size_t level = kClassLevels; level-- > 0;) {
            const double together =
                lexicon_.PairCount(CountKey(CountKind::ClassPair, previous.classes[level], next.classes[level]));
            // P(class | previous class), then the token's share of its class.
            const double share = std::min(1.0, next.counts.frequency / next.classCounts[level].frequency);
            const double classProbability = probability / share;
            probability = Interpolated(together, previous.classCounts[level], classProbability) * share;
        }
    }
    const double together = lexicon_.PairCount(CountKey(CountKind::TokenPair, previous.name, next.name));
    return Interpolated(together, previous.counts, probability);
}

}  // namespace vantrel::restorer
