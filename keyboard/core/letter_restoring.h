// Polish letters put back into the edit pane: on request, over the selection or the whole text,
// and, when switched on, into each word the person finishes typing without them. The lexicon is
// opened when first needed, so start-up never waits for it; one that cannot be used switches
// the feature off with one message, and the keyboard goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/restorer.h"

namespace vantrel {

// The edit pane as restoring sees it. Positions count characters as selections do, a paragraph
// end counting one; a restored letter never changes a text's length.
class RestorablePane {
public:
    virtual std::u16string Text(std::size_t begin, std::size_t end) = 0;
    virtual std::size_t TextLength() = 0;
    // The selection as [begin, end); begin == end for a caret.
    virtual std::pair<std::size_t, std::size_t> Selection() = 0;
    // Changes these letters in one step that one undo takes back, keeping each character's
    // formatting, the selection and what is in view.
    virtual void ChangeLetters(const std::vector<restorer::LetterChange>& changes) = 0;
    // Takes back the pane's last step, then puts the caret at `caret`.
    virtual void TakeBackLastStep(std::size_t caret) = 0;

protected:
    ~RestorablePane() = default;
};

// Where the lexicon comes from: opened once, on first use.
class LexiconSource {
public:
    // The lexicon, or nullptr with `error` saying in a sentence why there is none. What it
    // returns stays valid for the source's life.
    virtual const restorer::Lexicon* Open(std::string& error) = 0;

protected:
    ~LexiconSource() = default;
};

// A word's other forms, as a menu offers them.
struct WordForms {
    std::size_t begin = 0, end = 0;
    std::vector<std::u16string> forms;  // most likely first, in the word's case
};

class LetterRestoring {
public:
    using Report = std::function<void(const std::string& message)>;
    // `report` tells the person, once, that the lexicon cannot be used.
    LetterRestoring(LexiconSource& source, Report report) : source_(source), report_(std::move(report)) {}

    bool AsYouType() const { return asYouType_; }
    void SetAsYouType(bool on) { asYouType_ = on; }
    // False once the person has been told that the lexicon cannot be used.
    bool Usable() const { return !(unusable_ && reported_); }

    // The selection, or the whole text when nothing is selected. False when the lexicon cannot
    // be used.
    bool RestoreSelectionOrAll(RestorablePane& pane);

    // A character has just been typed at the caret. A character that ends a word, as you type,
    // restores the word before it when the restorer is confident and the person has not taken
    // that word back before.
    void CharacterTyped(RestorablePane& pane, char16_t character);

    // Backspace or undo, before the pane acts on it: right after a word was restored as it was
    // typed, takes the change back, keeps the word as typed and returns true (the key then does
    // nothing else).
    bool TakeBackTypedChange(RestorablePane& pane);

    // Anything else that may have changed the pane: the last change is no longer just made.
    void Forget() { lastChange_.reset(); }

    // The word at `position` and its other forms; nothing when there is no word with any, or no
    // lexicon (which is then said at the next use that asks for restoring).
    std::optional<WordForms> FormsAt(RestorablePane& pane, std::size_t position);
    // Writes one of those forms in place of the word.
    void UseForm(RestorablePane& pane, const WordForms& word, std::size_t index);

private:
    // The restorer, the lexicon opened on first use; nullptr when it cannot be. `askedFor`: the
    // person has asked for the feature, and hears why it cannot work.
    const restorer::Restorer* Ready(bool askedFor);

    struct TypedChange {
        std::size_t begin = 0;
        std::u16string typed;     // the word as it was typed
        std::size_t caret = 0;    // after the character that ended it
        std::size_t length = 0;   // of the whole text, once changed
    };
    struct KeptWord {
        std::size_t begin = 0;
        std::u16string typed;
    };

    LexiconSource& source_;
    Report report_;
    std::optional<restorer::Restorer> restorer_;
    bool unusable_ = false;
    bool reported_ = false;
    std::string error_;
    bool asYouType_ = false;
    std::optional<TypedChange> lastChange_;
    std::optional<KeptWord> kept_;
};

// Characters that end a word as it is typed: anything but letters, digits and the marks that
// may stand inside a word.
bool EndsAWord(char16_t character);

}  // namespace vantrel
