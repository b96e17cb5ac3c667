// How well the restorer does on text written with Polish letters: the letters are taken out,
// the text restored, and each word compared with the original. Used by the evaluation program
// and by the builder, which tunes the as-you-type threshold the same way.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "restorer/core/restorer.h"

namespace vantrel::restorer {

struct TypedChange {
    double confidence = 0;
    bool right = false;
};

struct Measurement {
    std::size_t words = 0;
    std::size_t wordsRight = 0;
    std::size_t polishWords = 0;  // words written with a Polish letter
    std::size_t polishWordsRight = 0;
    std::size_t withinReach = 0;  // words whose right form is among the restorer's choices
    // Every word as-you-type would change, judged by the words before it alone.
    std::vector<TypedChange> typedChanges;

    Measurement& operator+=(const Measurement& other);
};

// `truth` is the text as written; document boundaries are page breaks.
Measurement Measure(const Restorer& restorer, std::u16string_view truth);

// The lowest confidence at which the changes at or above it are wrong at most `error_rate` of
// the time; 1 when none qualify.
double ChooseThreshold(std::vector<TypedChange> changes, double errorRate);

struct ThresholdOutcome {
    std::size_t changed = 0;
    std::size_t wrong = 0;
};
ThresholdOutcome AtThreshold(const std::vector<TypedChange>& changes, double threshold);

}  // namespace vantrel::restorer
