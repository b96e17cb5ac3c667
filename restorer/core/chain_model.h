// How likely one token of the chain (word_chain.h) is to follow another, from the lexicon's
// counts: what was seen of the two tokens together, interpolated with what was seen of their
// classes together (longer endings first, then shorter ones), then with the token's own
// frequency; each level weighs the more, the fewer different tokens were seen after the first
// (Witten-Bell). The restorer weighs each form of a word by the tokens on both sides of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/lexicon.h"
#include "restorer/core/word_chain.h"

namespace vantrel::restorer {

// A token with what the lexicon knows of it and of its classes.
struct ChainToken {
    struct Counts {
        double count = 0;      // times seen in running text
        double frequency = 0;  // the same with what the ranked word list adds, and a little for the unseen
        double followers = 0;  // different tokens (or classes) seen after it
    };
    std::uint64_t name = 0;  // of a word in small letters, or of a mark (word_keys.h)
    Counts counts;
    std::uint64_t classes[kClassLevels] = {};
    Counts classCounts[kClassLevels];
    bool ownClass = false;  // a common word or a mark: its classes are itself
};

// What a word typed without Polish letters may stand for.
struct Reading {
    std::u16string spelling;  // in the case the word was typed in
    std::u16string lower;
    bool foreign = false;  // the typed spelling, no Polish form
};

class ChainModel {
public:
    // `lexicon` must outlive the model.
    explicit ChainModel(const Lexicon& lexicon) : lexicon_(lexicon) {}

    // The lexicon's forms of `typed` and, when the typed spelling is none of them, the typed
    // spelling itself; empty when the lexicon has no form for it (it then stays as it is).
    std::vector<Reading> Readings(std::u16string_view typed, WalkBudget& budget) const;

    // Whether a word written as `written` (with or without Polish letters) is of the foreign
    // class: spelled like some Polish form and yet none.
    bool IsForeign(std::u16string_view written, WalkBudget& budget) const;

    // The same, each with a look-up's own budget.
    std::vector<Reading> Readings(std::u16string_view typed) const;
    bool IsForeign(std::u16string_view written) const;

    ChainToken Token(std::u16string_view text, bool foreign) const;

    // P(next | previous).
    double Transition(const ChainToken& previous, const ChainToken& next) const;

private:
    const Lexicon& lexicon_;
};

}  // namespace vantrel::restorer
