#include "restorer/builder/running_text.h"

#include <algorithm>
#include <unordered_map>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_chain.h"
#include "restorer/core/word_keys.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {
namespace {

// A line with at least this many letters, one in this many of them Polish, is a joke.
constexpr std::size_t kLettersOfAJoke = 20;
constexpr std::size_t kJokeShare = 3;

std::u16string_view WordAt(std::u16string_view text, const ScannedWord& word) {
    return text.substr(word.begin, word.end - word.begin);
}

Occurrence Mark(std::u16string_view mark) { return {std::u16string(mark), HashName(mark)}; }

}  // namespace

std::vector<std::u16string> TextWorthCounting(const std::vector<std::u16string>& documents, const ChainModel& model) {
    std::unordered_map<std::u16string, std::size_t> written;
    for (const auto& document : documents) {
        for (const auto& word : ScanWords(document)) {
            if (word.restorable) ++written[Lower(WordAt(document, word))];
        }
    }
    // A spelling that is no form stands for itself (block, since) only when the text has it at
    // least twice more often than a form it folds to; one seen once or twice, beside a form seen
    // as seldom, is a Polish word typed without its letters (jablka), and its line is not counted.
    const auto typedWithoutLetters = [&](std::u16string_view word) {
        if (ContainsPolishLetter(word)) return false;
        const std::size_t asTyped = written[Lower(word)];
        const auto readings = model.Readings(word);
        return std::any_of(readings.begin(), readings.end(),
                           [&](const Reading& r) { return !r.foreign && written[r.lower] + 2 > asTyped; });
    };
    const auto worthCounting = [&](std::u16string_view line) {
        std::size_t letters = 0, polishLetters = 0;
        for (const char16_t c : line) {
            letters += IsWordLetter(c);
            polishLetters += IsPolishLetter(c);
        }
        if (letters >= kLettersOfAJoke && polishLetters * kJokeShare > letters) return false;
        for (const auto& word : ScanWords(line)) {
            const auto text = WordAt(line, word);
            if (!word.restorable || !model.IsForeign(text)) continue;
            if (polishLetters == 0 || typedWithoutLetters(text)) return false;
        }
        return true;
    };
    std::vector<std::u16string> kept;
    for (const auto& document : documents) {
        std::u16string text;
        for (std::size_t start = 0; start < document.size();) {
            const std::size_t end = std::min(document.find(u'\n', start), document.size());
            const std::u16string_view line = std::u16string_view(document).substr(start, end - start);
            if (worthCounting(line)) (text += line) += u'\n';
            start = end + 1;
        }
        kept.push_back(std::move(text));
    }
    return kept;
}

std::vector<std::vector<Occurrence>> ReadChains(const std::vector<std::u16string>& documents, const ChainModel& model) {
    std::vector<std::vector<Occurrence>> chains;
    for (const auto& document : documents) {
        const auto words = ScanWords(document);
        std::vector<Occurrence> chain;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (const auto mark = MarkBefore(words, i); !mark.empty()) chain.push_back(Mark(mark));
            if (!words[i].restorable) {
                chain.push_back(Mark(kNonWordMark));
                continue;
            }
            const auto written = WordAt(document, words[i]);
            std::u16string lower = Lower(written);
            const std::uint64_t name = HashName(lower);
            chain.push_back(
                {std::move(lower), name, model.IsForeign(written), model.Readings(Folded(written)).size() > 1});
        }
        chain.push_back(Mark(kBoundaryMark));
        chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace vantrel::restorer
