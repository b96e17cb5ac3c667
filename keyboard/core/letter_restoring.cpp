#include "keyboard/core/letter_restoring.h"

#include <algorithm>
#include <utility>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_scanner.h"

namespace vantrel {
namespace {

// As-you-type looks this far back: the word and enough of the words before it.
constexpr std::size_t kTypedContext = 256;
// A word's forms are judged by this much text on either side.
constexpr std::size_t kWordContext = 256;

}  // namespace

bool EndsAWord(char16_t character) {
    if (restorer::IsWordLetter(character)) return false;
    if (character >= u'0' && character <= u'9') return false;
    // A hyphen or apostrophe may go on into the same word; the word ends at what follows.
    return character != u'-' && character != u'\'' && character != u'\u2019';
}

const restorer::Restorer* LetterRestoring::Ready(bool askedFor) {
    if (!restorer_ && !unusable_) {
        const restorer::Lexicon* lexicon = source_.Open(error_);
        if (lexicon != nullptr) {
            restorer_.emplace(*lexicon);
        } else {
            unusable_ = true;
            asYouType_ = false;
        }
    }
    // Said once, when the person first asks for the feature (a menu merely looking does not).
    if (unusable_ && askedFor && !std::exchange(reported_, true)) report_(error_);
    return restorer_ ? &*restorer_ : nullptr;
}

bool LetterRestoring::RestoreSelectionOrAll(RestorablePane& pane) {
    Forget();
    const restorer::Restorer* restorer = Ready(true);
    if (restorer == nullptr) return false;
    const std::u16string text = pane.Text(0, pane.TextLength());
    auto [begin, end] = pane.Selection();
    if (begin == end) {
        begin = 0;
        end = text.size();
    }
    const auto changes = restorer->ChangesInRange(text, begin, std::min(end, text.size()));
    if (!changes.empty()) pane.ChangeLetters(changes);
    return true;
}

void LetterRestoring::CharacterTyped(RestorablePane& pane, char16_t character) {
    Forget();
    // A backspace, a paste and the like reach the pane as control characters: they end no word.
    const bool control = character < u' ' && character != u'\r' && character != u'\n' && character != u'\t';
    if (!asYouType_ || control || !EndsAWord(character)) return;
    const restorer::Restorer* restorer = Ready(true);
    if (restorer == nullptr) return;

    const auto [caret, selectionEnd] = pane.Selection();
    if (caret != selectionEnd) return;
    const std::size_t from = caret > kTypedContext ? caret - kTypedContext : 0;
    const std::u16string before = pane.Text(from, caret);
    const auto decision = restorer->WordJustTyped(before);
    if (!decision || !decision->confident || decision->changes.empty()) return;

    const std::size_t begin = from + decision->begin;
    std::u16string typed = before.substr(decision->begin, decision->end - decision->begin);
    if (kept_ && kept_->begin == begin && kept_->typed == typed) return;

    std::vector<restorer::LetterChange> changes = decision->changes;
    for (auto& change : changes) change.position += from;
    pane.ChangeLetters(changes);
    lastChange_ = TypedChange{begin, std::move(typed), caret, pane.TextLength()};
}

bool LetterRestoring::TakeBackTypedChange(RestorablePane& pane) {
    if (!lastChange_) return false;
    const TypedChange change = *std::exchange(lastChange_, std::nullopt);
    // Only right after: the caret where the change left it and nothing typed since.
    const auto [begin, end] = pane.Selection();
    if (begin != change.caret || end != change.caret || pane.TextLength() != change.length) return false;
    pane.TakeBackLastStep(change.caret);
    kept_ = KeptWord{change.begin, change.typed};
    return true;
}

std::optional<WordForms> LetterRestoring::FormsAt(RestorablePane& pane, std::size_t position) {
    const restorer::Restorer* restorer = Ready(false);
    if (restorer == nullptr) return std::nullopt;
    const std::size_t length = pane.TextLength();
    const std::size_t from = position > kWordContext ? position - kWordContext : 0;
    const std::u16string text = pane.Text(from, std::min(length, position + kWordContext));
    const std::size_t at = position - from;
    for (const restorer::ScannedWord& word : restorer::ScanWords(text)) {
        // A click just after a word's last letter still means that word.
        if (at < word.begin || at > word.end) continue;
        WordForms forms{from + word.begin, from + word.end, {}};
        for (const auto& form : restorer->Alternatives(text, word.begin, word.end)) forms.forms.push_back(form.spelling);
        if (forms.forms.empty()) return std::nullopt;
        return forms;
    }
    return std::nullopt;
}

void LetterRestoring::UseForm(RestorablePane& pane, const WordForms& word, std::size_t index) {
    Forget();
    if (index >= word.forms.size()) return;
    const std::u16string now = pane.Text(word.begin, word.end);
    const std::u16string& form = word.forms[index];
    if (now.size() != form.size()) return;  // the text has changed since the menu opened
    std::vector<restorer::LetterChange> changes;
    for (std::size_t i = 0; i < form.size(); ++i)
        if (now[i] != form[i]) changes.push_back({word.begin + i, form[i]});
    if (!changes.empty()) pane.ChangeLetters(changes);
}

}  // namespace vantrel
