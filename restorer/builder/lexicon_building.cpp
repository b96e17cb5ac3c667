#include "restorer/builder/lexicon_building.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "restorer/builder/word_automaton.h"
#include "restorer/core/lexicon_format.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/restorer.h"
#include "restorer/core/word_context.h"
#include "restorer/core/word_keys.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {
namespace {

// A form met in this many documents of the running text joins the lexicon even when the word
// list lacks it; fewer may be a typo or a joke.
constexpr std::size_t kDocumentsToAdmitForm = 3;
// The ranked word list weighs as much as this share of the running text.
constexpr double kRankedListWeight = 0.5;

bool IsWordOfLetters(std::u16string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), IsWordLetter);
}

bool IsPolishAlphabetWord(std::u16string_view word) {
    return std::all_of(word.begin(), word.end(), [](char16_t c) {
        const char16_t plain = ToLowerLetter(FoldLetter(c));
        return plain >= u'a' && plain <= u'z';
    });
}

std::uint8_t Weight(double count) {
    return static_cast<std::uint8_t>(std::min(255.0, std::round(std::log1p(count) * format::kWeightScale)));
}

// Keys ascending, then one weight byte per key; keys that collide keep the larger weight.
std::vector<std::byte> CountTable(const std::unordered_map<std::uint32_t, double>& counts) {
    std::map<std::uint32_t, std::uint8_t> sorted;
    for (const auto& [key, count] : counts) {
        const std::uint8_t weight = Weight(count);
        if (weight > 0) sorted[key] = weight;
    }
    std::vector<std::byte> table(sorted.size() * 5);
    std::size_t i = 0;
    for (const auto& [key, weight] : sorted) {
        std::memcpy(table.data() + 4 * i, &key, 4);
        table[4 * sorted.size() + i] = static_cast<std::byte>(weight);
        ++i;
    }
    return table;
}

class FileAssembler {
public:
    FileAssembler() : bytes_(sizeof(format::Header)) {}
    std::uint32_t Append(const void* data, std::size_t size) {
        while (bytes_.size() % 4 != 0) bytes_.push_back(std::byte{0});
        const auto offset = static_cast<std::uint32_t>(bytes_.size());
        const auto* begin = static_cast<const std::byte*>(data);
        bytes_.insert(bytes_.end(), begin, begin + size);
        return offset;
    }
    std::vector<std::byte> Finish(format::Header header) {
        while (bytes_.size() % 4 != 0) bytes_.push_back(std::byte{0});
        header.fileSize = static_cast<std::uint32_t>(bytes_.size());
        std::memcpy(bytes_.data(), &header, sizeof header);
        return std::move(bytes_);
    }

private:
    std::vector<std::byte> bytes_;
};

}  // namespace

std::vector<std::byte> BuildLexicon(LexiconSources sources, std::ostream& log) {
    // How often each form (in small letters) stands in the running text.
    std::unordered_map<std::u16string, double> seen;
    std::unordered_map<std::u16string, std::size_t> documentsSeenIn;
    std::unordered_set<std::u16string> seenInSmallLetters;
    std::size_t runningWords = 0;
    for (const auto& document : sources.documents) {
        std::unordered_set<std::u16string> inDocument;
        for (const auto& word : ScanWords(document)) {
            if (!word.restorable) continue;
            const std::u16string_view written = std::u16string_view(document).substr(word.begin, word.end - word.begin);
            std::u16string lower = Lower(written);
            if (lower == written) seenInSmallLetters.insert(lower);
            ++seen[lower];
            ++runningWords;
            if (ContainsPolishLetter(lower) && inDocument.insert(lower).second) ++documentsSeenIn[lower];
        }
    }

    std::erase_if(sources.forms, [](const std::u16string& form) { return !IsWordOfLetters(form); });
    std::unordered_set<std::u16string> lowerForms;
    for (const auto& form : sources.forms) lowerForms.insert(Lower(form));
    std::size_t admitted = 0;
    for (const auto& [form, documents] : documentsSeenIn) {
        if (documents >= kDocumentsToAdmitForm && form.size() > 1 && IsPolishAlphabetWord(form) &&
            lowerForms.insert(form).second) {
            // Never written in small letters: a name (Kułach), not to be offered for "kulach".
            sources.forms.push_back(seenInSmallLetters.count(form) != 0 ? form : InCaseOf(u"A", form));
            ++admitted;
        }
    }

    // A plain spelling needs the lexicon when it stands for more than one form or for a form
    // with Polish letters; a word with neither stays as typed without being looked up.
    std::unordered_map<std::u16string, int> formsPerSpelling;
    for (const auto& lower : lowerForms) ++formsPerSpelling[FoldedLower(lower)];
    const auto ambiguous = [formsPerSpelling](std::u16string_view lower) {
        const auto found = formsPerSpelling.find(FoldedLower(lower));
        return found != formsPerSpelling.end() && found->second > 1;
    };
    std::vector<std::u16string> stored;
    std::unordered_set<std::u16string> storedLower;
    for (const auto& form : sources.forms) {
        if (ContainsPolishLetter(form) || ambiguous(Lower(form))) {
            stored.push_back(form);
            storedLower.insert(Lower(form));
        }
    }

    // Counts of stored forms: the running text, and the ranked list read as Zipf's law.
    std::unordered_map<std::uint32_t, double> unigrams;
    for (const auto& lower : storedLower) {
        const auto found = seen.find(lower);
        if (found != seen.end()) unigrams[WordKey(lower)] += found->second;
    }
    double harmonic = 0;
    for (std::size_t rank = 1; rank <= sources.rankedWords.size(); ++rank) harmonic += 1.0 / static_cast<double>(rank);
    const double rankedTotal = kRankedListWeight * static_cast<double>(std::max<std::size_t>(runningWords, 1000));
    std::unordered_set<std::u16string> rankedAlready;
    for (std::size_t rank = 1; rank <= sources.rankedWords.size(); ++rank) {
        const std::u16string lower = Lower(sources.rankedWords[rank - 1]);
        if (storedLower.count(lower) == 0 || !rankedAlready.insert(lower).second) continue;
        unigrams[WordKey(lower)] += rankedTotal / (static_cast<double>(rank) * harmonic);
    }

    // Neighbours matter only where a plain spelling has a choice of forms.
    std::unordered_map<std::uint32_t, double> pairs;
    for (const auto& document : sources.documents) {
        const auto words = ScanWords(document);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!words[i].restorable) continue;
            const std::u16string lower =
                Lower(std::u16string_view(document).substr(words[i].begin, words[i].end - words[i].begin));
            if (storedLower.count(lower) == 0 || !ambiguous(lower)) continue;
            ++pairs[PairKey(format::kLeftNeighbour, LeftNeighbour(document, words, i), lower)];
            ++pairs[PairKey(format::kRightNeighbour, RightNeighbour(document, words, i), lower)];
        }
    }
    // Neighbours and endings of every word, for forms whose own pairs were never seen.
    for (const auto& document : sources.documents) {
        const auto words = ScanWords(document);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!words[i].restorable) continue;
            const std::u16string ending =
                WordEnding(Lower(std::u16string_view(document).substr(words[i].begin, words[i].end - words[i].begin)));
            const std::u16string left = LeftNeighbour(document, words, i);
            const std::u16string right = RightNeighbour(document, words, i);
            ++pairs[PairKey(format::kLeftNeighbourOfEnding, left, ending)];
            ++pairs[PairKey(format::kRightNeighbourOfEnding, right, ending)];
            ++pairs[PairKey(format::kEndingTotal, u"", ending)];
            ++pairs[PairKey(format::kNeighbourTotal, left, u"")];
        }
    }

    // Symbols in the order of their letters, so that sorted symbol strings are sorted words.
    std::vector<char16_t> letters{0};
    {
        std::unordered_set<char16_t> used;
        for (const auto& form : stored) used.insert(form.begin(), form.end());
        letters.insert(letters.end(), used.begin(), used.end());
        std::sort(letters.begin() + 1, letters.end());
    }
    if (letters.size() > format::kMaxSymbols)
        throw std::length_error("the forms use more letters than the format holds");
    std::unordered_map<char16_t, char> symbolOf;
    for (std::size_t s = 1; s < letters.size(); ++s) symbolOf[letters[s]] = static_cast<char>(s);
    std::vector<std::string> encoded;
    encoded.reserve(stored.size());
    for (const auto& form : stored) {
        std::string symbols;
        for (const char16_t c : form) symbols.push_back(symbolOf[c]);
        encoded.push_back(std::move(symbols));
    }
    std::sort(encoded.begin(), encoded.end());
    encoded.erase(std::unique(encoded.begin(), encoded.end()), encoded.end());
    WordAutomaton automaton;
    for (const auto& word : encoded) automaton.Add(word);
    const auto layout = automaton.Finish();

    FileAssembler file;
    format::Header header{};
    std::memcpy(header.magic, format::kMagic, sizeof header.magic);
    header.version = format::kVersion;
    header.headerSize = sizeof header;
    header.symbolCount = static_cast<std::uint32_t>(letters.size());
    header.symbolsOffset = file.Append(letters.data(), letters.size() * sizeof(char16_t));
    header.transitionCount = static_cast<std::uint32_t>(layout.transitions.size());
    header.transitionsOffset = file.Append(layout.transitions.data(), layout.transitions.size() * 4);
    header.root = layout.root;
    const auto unigramTable = CountTable(unigrams);
    header.unigramCount = static_cast<std::uint32_t>(unigramTable.size() / 5);
    header.unigramsOffset = file.Append(unigramTable.data(), unigramTable.size());
    const auto pairTable = CountTable(pairs);
    header.pairCount = static_cast<std::uint32_t>(pairTable.size() / 5);
    header.pairsOffset = file.Append(pairTable.data(), pairTable.size());
    header.autoChangeThreshold = 1'000'000;
    header.runningWords = static_cast<std::uint32_t>(runningWords);
    auto bytes = file.Finish(header);

    log << "forms: " << sources.forms.size() << " (" << admitted << " from the running text), stored " << encoded.size()
        << "\n"
        << "running text: " << runningWords << " words in " << sources.documents.size() << " documents\n"
        << "automaton: " << layout.states << " states, " << layout.transitions.size() << " transitions, "
        << letters.size() - 1 << " letters\n"
        << "counted forms: " << header.unigramCount << ", word pairs: " << header.pairCount << "\n"
        << "lexicon: " << bytes.size() << " bytes\n";
    return bytes;
}

void SetAutoChangeThreshold(std::vector<std::byte>& lexicon, double threshold) {
    format::Header header;
    std::memcpy(&header, lexicon.data(), sizeof header);
    header.autoChangeThreshold = static_cast<std::uint32_t>(std::clamp(std::ceil(threshold * 1e6), 0.0, 1e6));
    std::memcpy(lexicon.data(), &header, sizeof header);
}

}  // namespace vantrel::restorer
