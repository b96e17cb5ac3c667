// Puts the Polish letters back into text typed without them, choosing each word's form by the
// words around it. Only ą ć ę ł ń ó ś ź ż and their capitals ever change, so a restored text
// has as many UTF-16 units as the typed one and changes are letters at positions.
//
// The keyboard uses it three ways:
//   - the whole pane or its selection: ChangesInRange, then replace each changed letter;
//   - as the user types: after each character that ends a word, WordJustTyped on the text
//     before the caret, and replace the word when `confident` is set;
//   - a word's other forms for a menu: Alternatives, most likely first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/chain_model.h"
#include "restorer/core/lexicon.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {

struct LetterChange {
    std::size_t position = 0;  // UTF-16 offset in the text
    char16_t letter = 0;
    friend bool operator==(const LetterChange&, const LetterChange&) = default;
};

struct RankedForm {
    std::u16string spelling;  // in the case the word was typed in
    // Given the words around it. When the word as typed is no known form (a name, an English
    // word), leaving it as typed is one of the forms.
    double probability = 0;
    // 1 - probability, taken as the sum of the other forms' so that it keeps its precision
    // where the form is nearly certain.
    double doubt = 0;
};

struct TypedWordDecision {
    std::size_t begin = 0;  // the word in the text before the caret
    std::size_t end = 0;
    std::u16string replacement;  // as long as the word
    double confidence = 0;       // probability of `replacement`, from the words before it
    double doubt = 0;            // 1 - confidence, with its precision kept
    bool confident = false;      // doubt within the lexicon's tuned threshold
    std::vector<LetterChange> changes;
};

// Whether a character typed after a word ends it, so that as-you-type looks at the word: not a
// letter or digit, nor a hyphen or apostrophe, which may go on into the same word; control
// characters other than line ends and tabs (a backspace, a paste) end none.
bool EndsTypedWord(char16_t character);

class Restorer {
public:
    // How much of the text before the caret as-you-type reads: the word and enough of the words
    // before it.
    static constexpr std::size_t kTypedContext = 256;
    // Where that context starts for a caret (or any position) in a text.
    static constexpr std::size_t TypedContextStart(std::size_t caret) {
        return caret > kTypedContext ? caret - kTypedContext : 0;
    }

    // `lexicon` must outlive the restorer.
    explicit Restorer(const Lexicon& lexicon) : lexicon_(lexicon), model_(lexicon) {}

    // The letters to change in the words that overlap [begin, end) of `text`; the words around
    // the range count as context. A word is always restored whole, so a change may lie just
    // outside a range that cuts a word.
    std::vector<LetterChange> ChangesInRange(std::u16string_view text, std::size_t begin, std::size_t end) const;

    // `text` with its Polish letters restored.
    std::u16string Restore(std::u16string_view text) const;

    // The word that the last character of `beforeCaret` has just ended, judged by the words
    // before it (the last kTypedContext characters at most): nullopt when there is no such word,
    // it must not change, or its best form is the one typed.
    std::optional<TypedWordDecision> WordJustTyped(std::u16string_view beforeCaret) const;

    // Every form of the word at [wordBegin, wordEnd) of `text` in the word's case, most likely
    // first in its context; the form written in the text is left out.
    std::vector<RankedForm> Alternatives(std::u16string_view text, std::size_t wordBegin, std::size_t wordEnd) const;

    // The forms of words[index] (`words` as ScanWords gives them for `text`) ranked by the words
    // around it, or by those before it alone unless `useRight`. Empty when the word must stay as
    // it is (unknown, already with Polish letters, not a word).
    std::vector<RankedForm> Rank(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index,
                                 bool useRight) const;

    // Rank for every word at once, in one pass over the text.
    std::vector<std::vector<RankedForm>> RankAll(std::u16string_view text, const std::vector<ScannedWord>& words,
                                                 bool useRight) const;

    // The transitions of the lexicon's automaton that one call may read for each word it looks
    // at: many times what a real lexicon needs, few enough that a crafted one cannot make a
    // restore slow.
    static constexpr std::size_t kStepsPerWord = 2'000;

private:
    struct Link;
    Link WordLink(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index, bool useRight,
                  bool refold, WalkBudget& budget) const;
    void WeighEndings(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index,
                      Link& link) const;
    std::vector<Link> Chain(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t first,
                            std::size_t last, bool useRight, WalkBudget& budget, bool refoldFirst = false) const;
    void Weigh(std::vector<Link>& chain, bool useRight) const;
    template <typename Visit>
    void WeighInBlocks(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t first,
                       std::size_t last, bool useRight, Visit visit) const;
    // The budget of a call that looks at `words` words, one look-up's worth at least.
    static WalkBudget BudgetFor(std::size_t words);

    const Lexicon& lexicon_;
    ChainModel model_;
};

}  // namespace vantrel::restorer
