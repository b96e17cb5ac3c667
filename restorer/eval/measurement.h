// How well the restorer does on text written with Polish letters: the letters are taken out,
// the text restored, and each word compared with the original. Used by the evaluation program
// and by the builder, which tunes the as-you-type threshold the same way.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/restorer.h"

namespace vantrel::restorer {

// The whole text restored at once, as the pane's menu restores it.
struct Measurement {
    std::size_t words = 0;
    std::size_t wordsRight = 0;
    std::size_t polishWords = 0;  // words written with a Polish letter
    std::size_t polishWordsRight = 0;
    std::size_t withinReach = 0;  // words whose right form is among the restorer's choices

    Measurement& operator+=(const Measurement& other);
};

// `truth` is the text as written.
Measurement Measure(const Restorer& restorer, std::u16string_view truth);

// A change that as-you-type offered for a word: how sure it was, and whether the text has it.
struct TypedChange {
    double doubt = 0;
    bool right = false;
};

// The text typed without Polish letters character by character, as a person types it into the
// pane with restoring as you type: each character that ends a word asks WordJustTyped about the
// text before the caret, in which the words changed so far stand changed, and the word changes
// when the doubt is at most `maxDoubt`.
struct Typing {
    std::size_t changed = 0;
    std::size_t wrong = 0;  // changed to a form the text does not have
    // Every change offered, once a word, whether made or not.
    std::vector<TypedChange> offered;

    Typing& operator+=(const Typing& other);
};

// Told of each change made: the pane just before it, where the word lies in it, what it became.
using TypedChangeSeen = std::function<void(std::u16string_view pane, std::size_t begin, std::u16string_view replacement,
                                           double doubt, bool right)>;

Typing TypeAsAPerson(const Restorer& restorer, std::u16string_view truth, double maxDoubt,
                     const TypedChangeSeen& seen = {});

// A doubt at which the changes typing `documents` makes are wrong at most `errorRate` of the
// time, read off the changes one typing offers and confirmed by typing again with it (earlier
// changes change the context of later words); 0 when none qualifies.
double ChooseMaxDoubt(const Restorer& restorer, const std::vector<std::u16string>& documents, double errorRate);

}  // namespace vantrel::restorer
