#include "restorer/builder/lexicon_building.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "restorer/builder/chain_counting.h"
#include "restorer/builder/ending_training.h"
#include "restorer/builder/keyed_table.h"
#include "restorer/builder/running_text.h"
#include "restorer/builder/word_automaton.h"
#include "restorer/core/chain_model.h"
#include "restorer/core/lexicon.h"
#include "restorer/core/lexicon_format.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/word_chain.h"
#include "restorer/core/word_keys.h"
#include "restorer/core/word_scanner.h"
#include "restorer/eval/measurement.h"

namespace vantrel::restorer {
namespace {

// A form met in this many documents of the running text joins the lexicon even when the word
// list lacks it; fewer may be a typo or a joke.
constexpr std::size_t kDocumentsToAdmitForm = 3;
// The ranked word list weighs as much as this share of the running text.
constexpr double kRankedListWeight = 0.5;
// How the restorer weighs the counts (lexicon_format.h says what each is).
constexpr format::ModelSettings kModelSettings = {
    .unseenCount = 0.01f,
    .typedSpellingCount = 0.00001f,
    .pairSmoothing = 1.0f,
    .classSmoothing = 4.0f,
    .voteWeight = 2.0f,
};
// An ending restores a word no list knows when at least this many forms end in its plain spelling,
// every one of them with the same letters: then no known word typed plain is ever changed by it
// (plain words the automaton does not hold look like unknown words to the restorer).
constexpr std::size_t kSureEndingForms = 30;

// Of the words changed as they are typed, at most 0.5% may be wrong. At one threshold the share
// wrong differs between kinds of text by half as much again as on the text that chooses it
// (man pages and fortunes held out: 0.58% where the tuning text had 0.37%), so aim at half.
constexpr double kTunedErrorRate = 0.0025;

bool IsWordOfLetters(std::u16string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), IsWordLetter);
}

bool IsPolishAlphabetWord(std::u16string_view word) {
    return std::all_of(word.begin(), word.end(), [](char16_t c) {
        const char16_t plain = ToLowerLetter(FoldLetter(c));
        return plain >= u'a' && plain <= u'z';
    });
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
    format::Table AppendTable(const KeyedTable& table) {
        format::Table placed{};
        placed.keyCount = static_cast<std::uint32_t>(table.keys.size());
        placed.keysOffset = Append(table.keys.data(), table.keys.size() * 4);
        placed.valuesOffset = Append(table.bytes.data(), table.bytes.size());
        placed.bucketsOffset = Append(table.buckets.data(), table.buckets.size() * 4);
        placed.width = table.width;
        placed.bucketBits = table.bucketBits;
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

// The endings whose plain spelling stands for the same letters in every form (-osc: -ość, -acy:
// -ący), each with the letters it stands for.
KeyedTable SureEndingTable(const std::vector<std::u16string>& forms) {
    // Plain ending -> spelled ending -> how many forms end so.
    std::unordered_map<std::u16string, std::unordered_map<std::u16string, std::size_t>> endings;
    for (const auto& form : forms) {
        if (!IsWordOfLetters(form) || !IsPolishAlphabetWord(form)) continue;
        const std::u16string lower = Lower(form);
        for (std::size_t length = format::kShortestSureEnding; length <= format::kLongestSureEnding; ++length) {
            if (lower.size() < length + 2) break;
            const std::u16string ending = lower.substr(lower.size() - length);
            ++endings[FoldedLower(ending)][ending];
        }
    }
    std::map<std::uint32_t, TableRow> rows;
    for (const auto& [plain, spelled] : endings) {
        if (spelled.size() != 1) continue;
        const auto& [only, count] = *spelled.begin();
        if (only == plain || count < kSureEndingForms) continue;
        unsigned letters = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const std::u16string_view variants = LetterVariants(plain[i]);
            const std::size_t variant = variants.empty() ? 0 : variants.find(only[i]);
            letters |= static_cast<unsigned>(variant == std::u16string_view::npos ? 0 : variant) << (2 * i);
        }
        rows[CountKey(CountKind::SureEnding, HashName(plain))] = {static_cast<std::uint8_t>(letters & 0xFF),
                                                                    static_cast<std::uint8_t>(letters >> 8), 0, 0};
    }
    return MakeTable(rows, format::kSureEndingWidth);
}

std::vector<std::byte> AssembleFile(const AutomatonSections& automaton, const ChainTables& chains,
                                    const KeyedTable& endingVotes, const KeyedTable& sureEndings) {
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
    header.tokens = file.AppendTable(chains.tokens);
    header.classes = file.AppendTable(chains.classes);
    header.pairs = file.AppendTable(chains.pairs);
    header.endingVotes = file.AppendTable(endingVotes);
    header.sureEndings = file.AppendTable(sureEndings);
    header.runningWords = static_cast<std::uint32_t>(chains.runningWords);
    header.settings = kModelSettings;
    header.ownClassWeight = chains.classRule.ownClassWeight;
    for (std::size_t level = 0; level < kClassLevels; ++level) {
        header.endingLengths[level] = chains.classRule.endingLengths[level];
    }
    return file.Finish(header);
}

// What the ranked word list adds to the counts of the forms it has, read as Zipf's law: as much
// in all as this share of the running text.
std::unordered_map<std::u16string, double> RankedCounts(const std::vector<std::u16string>& rankedWords,
                                                        const ChosenForms& forms, std::size_t runningWords) {
    std::unordered_map<std::u16string, double> counts;
    double harmonic = 0;
    for (std::size_t rank = 1; rank <= rankedWords.size(); ++rank) harmonic += 1.0 / static_cast<double>(rank);
    const double total = kRankedListWeight * static_cast<double>(std::max<std::size_t>(runningWords, 1000));
    for (std::size_t rank = 1; rank <= rankedWords.size(); ++rank) {
        std::u16string lower = Lower(rankedWords[rank - 1]);
        if (forms.storedLower.count(lower) == 0 || counts.count(lower) != 0) continue;
        counts[std::move(lower)] = total / (static_cast<double>(rank) * harmonic);
    }
    return counts;
}

KeyedTable VoteTable(const std::unordered_map<std::uint32_t, double>& votes) {
    std::map<std::uint32_t, TableRow> rows;
    for (const auto& [key, vote] : votes) {
        // Votes too small to show in a byte are left out.
        if (const std::uint8_t byte = ByteOfVote(vote); byte != 0) rows[key][0] = byte;
    }
    return MakeTable(rows, 1);
}

}  // namespace

std::vector<std::byte> BuildLexicon(LexiconSources sources, std::ostream& log) {
    const KeyedTable sureEndings = SureEndingTable(sources.forms);
    const ChosenForms forms = ChooseForms(std::move(sources.forms), sources.documents);
    const AutomatonSections automaton = MakeAutomaton(forms.stored);

    // The running text read through the automaton alone, as the restorer will read typed text.
    ChainTables nothingCounted;
    nothingCounted.tokens = MakeTable({}, format::kTokenWidth);
    nothingCounted.classes = MakeTable({}, format::kClassWidth);
    nothingCounted.pairs = MakeTable({}, 1);
    const std::vector<std::byte> formsOnly =
        AssembleFile(automaton, nothingCounted, MakeTable({}, 1), MakeTable({}, format::kSureEndingWidth));
    std::string error;
    const auto formsLexicon = Lexicon::FromBytes(formsOnly, error);
    if (!formsLexicon) throw std::logic_error("the lexicon's forms do not open: " + error);
    const ChainModel formsModel(*formsLexicon);
    const auto text = TextWorthCounting(sources.documents, formsModel);
    const auto chains = ReadChains(text, formsModel);
    std::size_t runningWords = 0;
    for (const auto& chain : chains) runningWords += chain.size();

    const ChainTables counted = CountChains(chains, RankedCounts(sources.rankedWords, forms, runningWords));
    const KeyedTable votes = VoteTable(LearnEndingVotes(text, formsModel));
    auto bytes = AssembleFile(automaton, counted, votes, sureEndings);

    log << "forms: " << forms.known << " (" << forms.admitted << " from the running text), stored " << automaton.words
        << "\n"
        << "running text: " << counted.runningWords << " tokens in " << sources.documents.size() << " documents\n"
        << "automaton: " << automaton.layout.states << " states, " << automaton.layout.transitions.size()
        << " transitions, " << automaton.letters.size() - 1 << " letters\n"
        << "counts: " << counted.tokenCount << " tokens, " << counted.classCount << " classes, "
        << counted.pairs.keys.size() << " pairs; ending votes: " << votes.keys.size()
        << "; sure endings: " << sureEndings.keys.size() << "\n"
        << "lexicon: " << bytes.size() << " bytes\n";
    return bytes;
}

void TuneAutoChange(std::vector<std::byte>& lexicon, const std::vector<std::u16string>& documents, std::ostream& log) {
    double doubt = 0;
    {
        std::string error;
        const auto opened = Lexicon::FromBytes(lexicon, error);
        if (!opened) throw std::logic_error("the lexicon just built does not open: " + error);
        const Restorer restorer(*opened);
        doubt = ChooseMaxDoubt(restorer, documents, kTunedErrorRate);
        Typing typed;
        for (const auto& document : documents) typed += TypeAsAPerson(restorer, document, doubt);
        log << "as-you-type: changes at doubt <= " << doubt << ": " << typed.changed << " of " << typed.offered.size()
            << " offered, " << typed.wrong << " wrong\n";
    }
    format::Header header;
    std::memcpy(&header, lexicon.data(), sizeof header);
    // Rounded towards more doubt, so that the change at the threshold itself stays in.
    float stored = static_cast<float>(std::clamp(doubt, 0.0, 1.0));
    if (stored < doubt) stored = std::nextafter(stored, 1.0f);
    std::memcpy(&header.autoChangeDoubt, &stored, sizeof stored);
    std::memcpy(lexicon.data(), &header, sizeof header);
}

}  // namespace vantrel::restorer
