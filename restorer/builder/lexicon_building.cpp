#include "restorer/builder/lexicon_building.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "restorer/builder/ending_training.h"
#include "restorer/builder/word_automaton.h"
#include "restorer/core/lexicon_format.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/chain_model.h"
#include "restorer/core/lexicon.h"
#include "restorer/core/word_chain.h"
#include "restorer/core/word_keys.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {
namespace {

// A form met in this many documents of the running text joins the lexicon even when the word
// list lacks it; fewer may be a typo or a joke.
constexpr std::size_t kDocumentsToAdmitForm = 3;
// The ranked word list weighs as much as this share of the running text.
constexpr double kRankedListWeight = 0.5;
// A line with at least this many letters, one in this many of them Polish, is a joke.
constexpr std::size_t kLettersOfAJoke = 20;
constexpr std::size_t kJokeShare = 3;
// A token seen this often is a class of its own; any other falls in with the words that end in
// the same letters.
constexpr double kOwnClassCount = 40;
constexpr std::uint8_t kLongEnding = 3;
constexpr std::uint8_t kShortEnding = 1;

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

// A table's three sections: keys ascending, a byte per key, the buckets' first keys.
struct KeyedBytes {
    std::vector<std::uint32_t> keys;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> buckets;
};

KeyedBytes MakeTable(const std::map<std::uint32_t, std::uint8_t>& sorted) {
    KeyedBytes table;
    table.buckets.assign(format::kBucketCount + 1, 0);
    for (const auto& [key, byte] : sorted) {
        table.keys.push_back(key);
        table.bytes.push_back(byte);
        ++table.buckets[(key >> (32 - format::kBucketBits)) + 1];
    }
    for (std::size_t b = 1; b < table.buckets.size(); ++b) table.buckets[b] += table.buckets[b - 1];
    return table;
}

// Keys that collide keep the larger weight; counts too small to weigh anything are left out.
KeyedBytes MakeCountTable(const std::unordered_map<std::uint32_t, double>& counts) {
    std::map<std::uint32_t, std::uint8_t> sorted;
    for (const auto& [key, count] : counts) {
        const std::uint8_t weight = Weight(count);
        if (weight > 0) sorted[key] = std::max(sorted[key], weight);
    }
    return MakeTable(sorted);
}

// Votes too small to show in a byte are left out.
KeyedBytes MakeVoteTable(const std::unordered_map<std::uint32_t, double>& votes) {
    std::map<std::uint32_t, std::uint8_t> sorted;
    for (const auto& [key, vote] : votes) {
        const double scaled = std::clamp(std::round(vote * format::kVoteScale), -127.0, 127.0);
        if (scaled != 0) sorted[key] = static_cast<std::uint8_t>(static_cast<std::int8_t>(scaled));
    }
    return MakeTable(sorted);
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
    format::Table AppendTable(const KeyedBytes& table) {
        format::Table placed{};
        placed.keyCount = static_cast<std::uint32_t>(table.keys.size());
        placed.keysOffset = Append(table.keys.data(), table.keys.size() * 4);
        placed.valuesOffset = Append(table.bytes.data(), table.bytes.size());
        placed.bucketsOffset = Append(table.buckets.data(), table.buckets.size() * 4);
        return placed;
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


// The forms the lexicon holds: those of the word list and those the running text has often
// enough, of which it stores the ones with Polish letters or a plain spelling they share.
struct ChosenForms {
    std::vector<std::u16string> stored;
    std::unordered_set<std::u16string> storedLower;
    std::size_t known = 0;
    std::size_t admitted = 0;
};

ChosenForms ChooseForms(std::vector<std::u16string> forms, const std::vector<std::u16string>& documents) {
    std::unordered_map<std::u16string, std::size_t> documentsSeenIn;
    std::unordered_set<std::u16string> seenInSmallLetters;
    for (const auto& document : documents) {
        std::unordered_set<std::u16string> inDocument;
        for (const auto& word : ScanWords(document)) {
            if (!word.restorable) continue;
            const std::u16string_view written = std::u16string_view(document).substr(word.begin, word.end - word.begin);
            std::u16string lower = Lower(written);
            if (lower == written) seenInSmallLetters.insert(lower);
            if (ContainsPolishLetter(lower) && inDocument.insert(lower).second) ++documentsSeenIn[lower];
        }
    }
    ChosenForms chosen;
    std::erase_if(forms, [](const std::u16string& form) { return !IsWordOfLetters(form); });
    std::unordered_set<std::u16string> lowerForms;
    for (const auto& form : forms) lowerForms.insert(Lower(form));
    for (const auto& [form, documentCount] : documentsSeenIn) {
        if (documentCount >= kDocumentsToAdmitForm && form.size() > 1 && IsPolishAlphabetWord(form) &&
            lowerForms.insert(form).second) {
            // Never written in small letters: a name (Kułach), not to be offered for "kulach".
            forms.push_back(seenInSmallLetters.count(form) != 0 ? form : InCaseOf(u"A", form));
            ++chosen.admitted;
        }
    }
    chosen.known = forms.size();
    // A plain spelling needs the lexicon when it stands for more than one form or for a form
    // with Polish letters; a word with neither stays as typed without being looked up.
    std::unordered_map<std::u16string, int> formsPerSpelling;
    for (const auto& lower : lowerForms) ++formsPerSpelling[FoldedLower(lower)];
    for (auto& form : forms) {
        std::u16string lower = Lower(form);
        if (ContainsPolishLetter(form) || formsPerSpelling[FoldedLower(lower)] > 1) {
            chosen.storedLower.insert(std::move(lower));
            chosen.stored.push_back(std::move(form));
        }
    }
    return chosen;
}

// The symbols and transitions of the automaton over the stored forms.
struct AutomatonSections {
    std::vector<char16_t> letters{0};  // of each symbol; symbol 0 unused
    WordAutomaton::Layout layout;
    std::size_t words = 0;
};

AutomatonSections MakeAutomaton(const std::vector<std::u16string>& forms) {
    AutomatonSections sections;
    // Symbols in the order of their letters, so that sorted symbol strings are sorted words.
    std::unordered_set<char16_t> used;
    for (const auto& form : forms) used.insert(form.begin(), form.end());
    sections.letters.insert(sections.letters.end(), used.begin(), used.end());
    std::sort(sections.letters.begin() + 1, sections.letters.end());
    if (sections.letters.size() > format::kMaxSymbols) {
        throw std::length_error("the forms use more letters than the format holds");
    }
    std::unordered_map<char16_t, char> symbolOf;
    for (std::size_t s = 1; s < sections.letters.size(); ++s) symbolOf[sections.letters[s]] = static_cast<char>(s);
    std::vector<std::string> encoded;
    encoded.reserve(forms.size());
    for (const auto& form : forms) {
        std::string symbols;
        for (const char16_t c : form) symbols.push_back(symbolOf[c]);
        encoded.push_back(std::move(symbols));
    }
    std::sort(encoded.begin(), encoded.end());
    encoded.erase(std::unique(encoded.begin(), encoded.end()), encoded.end());
    WordAutomaton automaton;
    for (const auto& word : encoded) automaton.Add(word);
    sections.layout = automaton.Finish();
    sections.words = encoded.size();
    return sections;
}

std::vector<std::byte> AssembleFile(const AutomatonSections& automaton, const KeyedBytes& counts,
                                    const KeyedBytes& endingVotes,
                                    std::uint32_t runningWords, const ClassRule& classes) {
    FileAssembler file;
    format::Header header{};
    std::memcpy(header.magic, format::kMagic, sizeof header.magic);
    header.version = format::kVersion;
    header.headerSize = sizeof header;
    header.symbolCount = static_cast<std::uint32_t>(automaton.letters.size());
    header.symbolsOffset = file.Append(automaton.letters.data(), automaton.letters.size() * sizeof(char16_t));
    const auto& transitions = automaton.layout.transitions;
    header.transitionCount = static_cast<std::uint32_t>(transitions.size());
    header.transitionsOffset = file.Append(transitions.data(), transitions.size() * 4);
    header.root = automaton.layout.root;
    header.counts = file.AppendTable(counts);
    header.endingVotes = file.AppendTable(endingVotes);
    header.runningWords = runningWords;
    header.ownClassWeight = classes.ownClassWeight;
    header.endingLengths[0] = classes.endingLengths[0];
    header.endingLengths[1] = classes.endingLengths[1];
    return file.Finish(header);
}

// A token of the running text's chain as the restorer would read it.
struct Occurrence {
    std::u16string text;
    std::uint64_t name = 0;  // the text hashed
    bool foreign = false;
    bool changeable = false;  // the restorer would rank forms here
};

// The running text without the lines that would teach the counts wrong: lines typed without
// Polish letters where a word needs them (zainstalowac), lines with a word typed so (sie, where
// "się" is the more common by far) among words written with them, as chat quotes mix the two,
// and lines with Polish letters strewn over nearly every word as a joke (Tutąj ćhybą ńię).
std::vector<std::u16string> TextWorthCounting(const std::vector<std::u16string>& documents, const ChainModel& model) {
    std::unordered_map<std::u16string, std::size_t> written;
    for (const auto& document : documents) {
        for (const auto& word : ScanWords(document)) {
            if (word.restorable) ++written[Lower(std::u16string_view(document).substr(word.begin, word.end - word.begin))];
        }
    }
    const auto typedWithoutLetters = [&](std::u16string_view word) {
        if (ContainsPolishLetter(word)) return false;
        const std::size_t asTyped = written[Lower(word)];
        const auto readings = model.Readings(word);
        return std::any_of(readings.begin(), readings.end(),
                           [&](const Reading& r) { return !r.foreign && written[r.lower] > asTyped; });
    };
    const auto worthCounting = [&](std::u16string_view line) {
        std::size_t letters = 0, polishLetters = 0;
        for (const char16_t c : line) {
            letters += IsWordLetter(c);
            polishLetters += IsPolishLetter(c);
        }
        if (letters >= kLettersOfAJoke && polishLetters * kJokeShare > letters) return false;
        for (const auto& word : ScanWords(line)) {
            const auto text = line.substr(word.begin, word.end - word.begin);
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

Occurrence Mark(std::u16string_view mark) { return {std::u16string(mark), HashName(mark)}; }

std::vector<std::vector<Occurrence>> ReadChains(const std::vector<std::u16string>& documents,
                                                const ChainModel& model) {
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
            const auto written = std::u16string_view(document).substr(words[i].begin, words[i].end - words[i].begin);
            std::u16string lower = Lower(written);
            const std::uint64_t name = HashName(lower);
            chain.push_back({std::move(lower), name, model.IsForeign(written), model.Readings(Folded(written)).size() > 1});
        }
        chain.push_back(Mark(kBoundaryMark));
        chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace

std::vector<std::byte> BuildLexicon(LexiconSources sources, std::ostream& log) {
    const ChosenForms forms = ChooseForms(std::move(sources.forms), sources.documents);
    const AutomatonSections automaton = MakeAutomaton(forms.stored);

    // The running text read through the automaton alone, as the restorer will read typed text.
    const std::vector<std::byte> formsOnly = AssembleFile(automaton, MakeCountTable({}), MakeVoteTable({}), 0, {});
    std::string error;
    const auto formsLexicon = Lexicon::FromBytes(formsOnly, error);
    if (!formsLexicon) throw std::logic_error("the lexicon's forms do not open: " + error);
    const ChainModel formsModel(*formsLexicon);
    const auto text = TextWorthCounting(sources.documents, formsModel);
    const auto chains = ReadChains(text, formsModel);

    // How often each token stands in the running text, and the ranked list read as Zipf's law.
    std::unordered_map<std::u16string, double> tokenCounts;
    std::size_t runningWords = 0;
    for (const auto& chain : chains) {
        for (const auto& token : chain) ++tokenCounts[token.text];
        runningWords += chain.size();
    }
    std::unordered_map<std::u16string, double> rankedCounts;
    double harmonic = 0;
    for (std::size_t rank = 1; rank <= sources.rankedWords.size(); ++rank) harmonic += 1.0 / static_cast<double>(rank);
    const double rankedTotal = kRankedListWeight * static_cast<double>(std::max<std::size_t>(runningWords, 1000));
    for (std::size_t rank = 1; rank <= sources.rankedWords.size(); ++rank) {
        std::u16string lower = Lower(sources.rankedWords[rank - 1]);
        if (forms.storedLower.count(lower) == 0 || rankedCounts.count(lower) != 0) continue;
        rankedCounts[std::move(lower)] = rankedTotal / (static_cast<double>(rank) * harmonic);
    }

    std::unordered_map<std::uint32_t, double> counts;
    // Different followers of a token (by the pair's key).
    std::unordered_map<std::uint64_t, std::unordered_set<std::uint32_t>> followers;
    for (const auto& chain : chains) {
        for (std::size_t k = 1; k < chain.size(); ++k) {
            const std::uint32_t pairKey = CountKey(CountKind::TokenPair, chain[k - 1].name, chain[k].name);
            followers[chain[k - 1].name].insert(pairKey);
            // Pairs of tokens matter only where the restorer has a choice.
            if (chain[k - 1].changeable || chain[k].changeable) ++counts[pairKey];
        }
    }
    for (const auto& [name, set] : followers) counts[CountKey(CountKind::Followers, name)] = set.size();
    for (const auto& [text, count] : tokenCounts) counts[CountKey(CountKind::Token, HashName(text))] = count;
    for (const auto& [lower, count] : rankedCounts) counts[CountKey(CountKind::Ranked, HashName(lower))] = count;

    // Each level of classes the same way, by the weights the reader will see. A class that is a
    // token (a common word, a mark) has the same counts on every level; pairs of two such classes
    // are pairs of tokens, counted above.
    const ClassRule classes{Weight(kOwnClassCount), {kLongEnding, kShortEnding}};
    const auto weightOf = [&](const std::u16string& text) {
        const auto found = tokenCounts.find(text);
        return Weight(found == tokenCounts.end() ? 0.0 : found->second);
    };
    std::size_t classCount = 0;
    for (std::size_t level = 0; level < kClassLevels; ++level) {
        std::unordered_map<std::uint64_t, double> classCounts, classRanked;
        std::unordered_map<std::uint64_t, std::unordered_set<std::uint64_t>> classFollowers;
        const auto classOf = [&](const std::u16string& text, bool foreign) {
            return TokenClass(text, foreign, weightOf(text), classes, level);
        };
        for (const auto& [lower, count] : rankedCounts) classRanked[classOf(lower, false)] += count;
        for (const auto& chain : chains) {
            std::uint64_t previous = 0;
            bool previousIsToken = false;
            for (std::size_t k = 0; k < chain.size(); ++k) {
                const std::uint64_t kind = classOf(chain[k].text, chain[k].foreign);
                const bool isToken = kind == chain[k].name;
                ++classCounts[kind];
                if (k > 0) {
                    classFollowers[previous].insert(kind);
                    if (!(previousIsToken && isToken)) ++counts[CountKey(CountKind::ClassPair, previous, kind)];
                }
                previous = kind;
                previousIsToken = isToken;
            }
        }
        for (const auto& [kind, set] : classFollowers) {
            counts[CountKey(CountKind::ClassFollowers, kind, level + 1)] = set.size();
        }
        for (const auto& [kind, count] : classCounts) counts[CountKey(CountKind::Class, kind)] = count;
        for (const auto& [kind, count] : classRanked) counts[CountKey(CountKind::ClassRanked, kind)] = count;
        classCount += classCounts.size();
    }
    const KeyedBytes countTable = MakeCountTable(counts);
    const KeyedBytes voteTable = MakeVoteTable(LearnEndingVotes(text, formsModel));
    auto bytes = AssembleFile(automaton, countTable, voteTable, static_cast<std::uint32_t>(runningWords), classes);

    log << "forms: " << forms.known << " (" << forms.admitted << " from the running text), stored " << automaton.words
        << "\n"
        << "running text: " << runningWords << " tokens in " << sources.documents.size() << " documents\n"
        << "automaton: " << automaton.layout.states << " states, " << automaton.layout.transitions.size()
        << " transitions, " << automaton.letters.size() - 1 << " letters\n"
        << "counts: " << countTable.keys.size() << " (" << tokenCounts.size() << " tokens, " << classCount
        << " classes), ending votes: " << voteTable.keys.size() << "\n"
        << "lexicon: " << bytes.size() << " bytes\n";
    return bytes;
}

void SetAutoChangeThreshold(std::vector<std::byte>& lexicon, double threshold) {
    format::Header header;
    std::memcpy(&header, lexicon.data(), sizeof header);
    // Rounded towards more doubt, so that the change at the threshold itself stays in.
    const double doubt = std::clamp(1.0 - threshold, 0.0, 1.0);
    float stored = static_cast<float>(doubt);
    if (stored < doubt) stored = std::nextafter(stored, 1.0f);
    std::memcpy(&header.autoChangeDoubt, &stored, sizeof stored);
    std::memcpy(lexicon.data(), &header, sizeof header);
}

}  // namespace vantrel::restorer
