/*
 * Opens a lexicon held in memory and answers look-ups straight from its bytes, copying out little
 * more than the header's fields and the symbol letters. FromBytes checks sizes and offsets once,
 * and the readers lean on those checks when they turn an index into an address. Word look-ups go
 * from Forms to Walk, which follows the automaton under a step budget; counts, votes and sure
 * endings all go through Find, a bucketed binary search over ascending 32-bit keys. Contents are
 * not checked on opening, so Walk, Find and WithSureEnding guard against bad indices as they read.
 */
#include "restorer/core/lexicon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_keys.h"

namespace vantrel::restorer {
namespace {

// CountsIn writes one follower byte per level after the two leading ones, so a wider row would run
// past the followers array.
static_assert(format::kClassWidth == 2 + kClassLevels);

// Whether `count` records of `size` bytes at `offset` lie inside a file of `file_size` bytes.
bool SectionFits(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize) {
    // The offset is compared with the file size before the subtraction, which would otherwise wrap
    // round. Counts and sizes come from 32-bit values, so their 64-bit product cannot overflow.
    // Four records of 4 bytes at offset 204 just fit in 220 bytes: 16 <= 220 - 204.
    return offset % 4 == 0 && offset <= fileSize && count * size <= fileSize - offset;
}

// The bucket bits are bounded before they are used as a shift, since shifting by 64 or more is
// undefined. The extra bucket entry is the upper bound of the last bucket, which Find reads as
// bucket + 1.
bool TableFits(const format::Table& table, std::uint32_t width, std::uint64_t fileSize) {
    return table.width == width && table.bucketBits <= format::kMaxBucketBits &&
           SectionFits(table.keysOffset, table.keyCount, 4, fileSize) &&
           SectionFits(table.valuesOffset, table.keyCount, width, fileSize) &&
           SectionFits(table.bucketsOffset, (std::uint64_t{1} << table.bucketBits) + 1, 4, fileSize);
}

// Every setting a count or a weight of sensible size; NaN fails too.
bool SettingsFit(const format::ModelSettings& settings) {
    for (const float value : {settings.unseenCount, settings.typedSpellingCount, settings.pairSmoothing,
                              settings.classSmoothing, settings.voteWeight}) {
        if (!(value >= 0 && value <= 1e6f)) return false;
    }
    return true;
}

}  // namespace

// Each check rests on those before it: the header is copied once the bytes can hold one, and its
// fields mean something only after the magic and the version match. On failure `error` is set and
// no Lexicon is made.
std::optional<Lexicon> Lexicon::FromBytes(std::span<const std::byte> bytes, std::string& error) {
    format::Header header{};
    if (bytes.size() < sizeof header) {
        error = "the lexicon file is too short to be one (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    // Copied rather than cast, because the bytes need not be aligned for a Header.
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, format::kMagic, sizeof header.magic) != 0) {
        error = "the file is not a Vantrel lexicon";
        return std::nullopt;
    }
    if (header.version != format::kVersion) {
        error = "the lexicon has format version " + std::to_string(header.version) + "; this program reads version " +
                std::to_string(format::kVersion);
        return std::nullopt;
    }
    if (header.fileSize != bytes.size()) {
        error = "the lexicon file is cut short or padded: " + std::to_string(bytes.size()) +
                " bytes where its header says " + std::to_string(header.fileSize);
        return std::nullopt;
    }
    const std::uint64_t size = bytes.size();
    // Besides the sections, this bounds what is narrowed further down: the class weight and ending
    // lengths must fit in a byte, and symbols in the 7 bits a transition has for them. A root of 0
    // passes and means an automaton without words.
    const bool fits = header.headerSize == sizeof header && header.symbolCount <= format::kMaxSymbols &&
                      header.transitionCount <= format::kMaxTransitions && header.root < header.transitionCount &&
                      SectionFits(header.symbolsOffset, header.symbolCount, 2, size) &&
                      SectionFits(header.transitionsOffset, header.transitionCount, 4, size) &&
                      TableFits(header.tokens, format::kTokenWidth, size) &&
                      TableFits(header.classes, format::kClassWidth, size) && TableFits(header.pairs, 1, size) &&
                      TableFits(header.endingVotes, 1, size) &&
                      TableFits(header.sureEndings, format::kSureEndingWidth, size) && header.ownClassWeight <= 255 &&
                      header.endingLengths[0] <= kMaxWordLength && header.endingLengths[1] <= kMaxWordLength &&
                      SettingsFit(header.settings);
    // The header keeps the bits of a float in an integer, so they are copied, not converted:
    // 0x3F800000 becomes 1.0, the highest value let through. The negated test below turns NaN away
    // too.
    float doubt = 0;
    std::memcpy(&doubt, &header.autoChangeDoubt, sizeof doubt);
    if (!fits || !(doubt >= 0 && doubt <= 1)) {
        error = "the lexicon file is damaged: its sections do not fit inside it";
        return std::nullopt;
    }
    Lexicon lexicon(bytes);
    lexicon.symbolCount_ = header.symbolCount;
    lexicon.symbolsOffset_ = header.symbolsOffset;
    lexicon.transitionCount_ = header.transitionCount;
    lexicon.transitionsOffset_ = header.transitionsOffset;
    lexicon.root_ = header.root;
    lexicon.tokens_ = header.tokens;
    lexicon.classes_ = header.classes;
    lexicon.pairs_ = header.pairs;
    lexicon.endingVotes_ = header.endingVotes;
    lexicon.sureEndings_ = header.sureEndings;
    lexicon.classRule_.ownClassWeight = static_cast<std::uint8_t>(header.ownClassWeight);
    for (std::size_t level = 0; level < kClassLevels; ++level) {
        lexicon.classRule_.endingLengths[level] = static_cast<std::uint8_t>(header.endingLengths[level]);
    }
    lexicon.autoChangeDoubt_ = doubt;
    lexicon.settings_ = header.settings;
    lexicon.runningWords_ = header.runningWords;
    lexicon.letters_.resize(header.symbolCount);
    for (std::size_t symbol = 0; symbol < header.symbolCount; ++symbol) {
        const char16_t letter = lexicon.ReadU16(header.symbolsOffset + 2 * symbol);
        lexicon.letters_[symbol] = letter;
        // Symbol 0 is left out because 0 in this table means that a letter has no symbol. Where
        // two symbols share a letter the first one stays, as in the scan in SymbolOf.
        if (symbol > 0 && letter < lexicon.symbolOfLetter_.size() && lexicon.symbolOfLetter_[letter] == 0) {
            lexicon.symbolOfLetter_[letter] = static_cast<std::uint8_t>(symbol);
        }
    }
    return lexicon;
}

// Does no bounds check of its own: callers must pass an offset inside a section that FromBytes has
// checked. The bytes are taken in the machine's order, so the file's little-endian values need a
// little-endian machine.
std::uint32_t Lexicon::ReadU32(std::size_t offset) const {
    std::uint32_t value;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
}

std::uint16_t Lexicon::ReadU16(std::size_t offset) const {
    std::uint16_t value;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
}

// Letters from 0x250 on lie outside the table and are searched for one by one. The result is 0
// when the lexicon has no such letter.
std::uint8_t Lexicon::SymbolOf(char16_t letter) const {
    if (letter < symbolOfLetter_.size()) return symbolOfLetter_[letter];
    for (std::size_t symbol = 1; symbol < letters_.size(); ++symbol) {
        if (letters_[symbol] == letter) return static_cast<std::uint8_t>(symbol);
    }
    return 0;
}

std::vector<std::u16string> Lexicon::Forms(std::u16string_view typed) const {
    WalkBudget budget(kStepsPerLookup);
    return Forms(typed, budget);
}

// Builds, for each typed letter, the list of symbols it may match, then lets Walk follow all the
// lists through the automaton at once instead of trying each spelling.
std::vector<std::u16string> Lexicon::Forms(std::u16string_view typed, WalkBudget& budget) const {
    std::vector<std::u16string> forms;
    if (typed.empty() || typed.size() > kMaxWordLength || root_ == 0) return forms;
    // The symbols each typed letter may stand for, ascending; 0 ends the list.
    std::array<AllowedSymbols, kMaxWordLength> allowed;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        std::size_t n = 0;
        auto allow = [&](char16_t plain) {
            const std::u16string_view variants = LetterVariants(plain);
            for (const char16_t letter : variants.empty() ? std::u16string_view(&plain, 1) : variants) {
                const std::uint8_t symbol = SymbolOf(letter);
                // One slot stays free for the closing 0. The fullest case, a z in both cases,
                // takes six symbols and the 0, seven of the eight slots.
                if (symbol != 0 && n + 1 < allowed[i].size()) allowed[i][n++] = symbol;
            }
        };
        allow(typed[i]);
        if (IsUpperLetter(typed[i])) {
            allow(ToLowerLetter(typed[i]));
        } else if (i == 0) {
            // Names are often typed in small letters in a hurry (paryzu, jozef).
            allow(ToUpperLetter(typed[i]));
        }
        // A letter without any symbol occurs in no form, so the whole word has none.
        if (n == 0) return forms;
        // Walk moves through this list and a state's transitions side by side, so both must
        // ascend. A first letter without a capital is listed twice, which adds no form twice, as
        // Walk matches once per transition.
        std::sort(allowed[i].begin(), allowed[i].begin() + static_cast<std::ptrdiff_t>(n));
        allowed[i][n] = 0;
    }
    // The walk gets a capped share and only what it used is charged: with 50,000 steps left it is
    // granted 20,000, and if it hands back 19,900 the shared budget drops to 49,900.
    const std::size_t granted = std::min(budget.left_, kStepsPerLookup);
    WalkState walk{std::span(allowed.data(), typed.size()), {}, {}, granted};
    Walk(root_, walk);
    budget.left_ -= granted - walk.budget;
    // The explicit move is needed because a member of a local is not moved from by itself on
    // return.
    return std::move(walk.forms);
}

// Depth-first, one typed letter per level, so the recursion goes no deeper than the word is long.
// `path` holds the letters chosen so far; each push is undone by a pop before the next transition.
void Lexicon::Walk(std::uint32_t state, WalkState& walk) const {
    const std::size_t depth = walk.path.size();
    const AllowedSymbols& wanted = walk.allowed[depth];
    // A state's transitions are in the order of their symbols, and it has at most one per symbol;
    // more means a damaged file.
    std::size_t next = 0;
    for (std::uint32_t t = state, seen = 0; t != 0 && t < transitionCount_ && seen < format::kMaxSymbols; ++t, ++seen) {
        // Stopping here keeps the forms already found, and the callers above still pop their own
        // letters.
        if (walk.budget == 0) return;
        --walk.budget;
        const std::uint32_t transition = ReadU32(transitionsOffset_ + 4 * std::size_t{t});
        // For example 0x1985 holds symbol 5, ends a word, is the last of its state and leads to
        // transition 12, since 6533 = 12 * 512 + 256 + 128 + 5.
        const std::uint8_t symbol = static_cast<std::uint8_t>(transition & format::kSymbolMask);
        while (wanted[next] != 0 && wanted[next] < symbol) ++next;
        // No wanted symbol is left, and the later transitions only have higher ones.
        if (wanted[next] == 0) return;
        // The match also keeps the index into letters_ in range: wanted symbols come from
        // SymbolOf, while a transition's own symbol may exceed the symbol count.
        if (wanted[next] == symbol) {
            walk.path.push_back(letters_[symbol]);
            if (depth + 1 == walk.allowed.size()) {
                // At full length only a transition that ends a word gives a form; longer words
                // that begin the same way are not followed.
                if ((transition & format::kFinal) != 0 && walk.forms.size() < kMaxForms)
                    walk.forms.push_back(walk.path);
            } else {
                Walk(transition >> format::kTargetShift, walk);
            }
            walk.path.pop_back();
        }
        if ((transition & format::kLastTransition) != 0) break;
    }
}

// The key's top bits pick the bucket: with 8 bucket bits, 0x12345678 falls in bucket 0x12 and is
// searched for between entries 0x12 and 0x13. Zero bits are handled apart, since shifting a 32-bit
// value by 32 is undefined. Names whose keys coincide share a row.
const std::byte* Lexicon::Find(const format::Table& table, std::uint32_t key) const {
    // The bucket narrows the search; its bounds are clamped, so damaged ones only mislead it.
    const std::size_t bucket = table.bucketBits == 0 ? 0 : key >> (32 - table.bucketBits);
    std::size_t low = std::min<std::size_t>(ReadU32(table.bucketsOffset + 4 * bucket), table.keyCount);
    std::size_t high = std::min<std::size_t>(ReadU32(table.bucketsOffset + 4 * (bucket + 1)), table.keyCount);
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::uint32_t found = ReadU32(table.keysOffset + 4 * middle);
        if (found == key) return bytes_.data() + table.valuesOffset + std::size_t{table.width} * middle;
        if (found < key) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return nullptr;
}

// A row: the count, what the ranked list adds, then the followers, `levels` of them.
Lexicon::Counts Lexicon::CountsIn(const format::Table& table, std::uint32_t key, std::size_t levels) const {
    // Stays all zero when the key is absent. `levels` must not exceed kClassLevels.
    Counts counts;
    if (const std::byte* row = Find(table, key)) {
        counts.count = static_cast<std::uint8_t>(row[0]);
        counts.ranked = static_cast<std::uint8_t>(row[1]);
        for (std::size_t level = 0; level < levels; ++level)
            counts.followers[level] = static_cast<std::uint8_t>(row[2 + level]);
    }
    return counts;
}

Lexicon::Counts Lexicon::TokenCounts(std::uint64_t name) const {
    return CountsIn(tokens_, CountKey(CountKind::Token, name), format::kTokenWidth - 2);
}

Lexicon::Counts Lexicon::ClassCounts(std::uint64_t name) const {
    return CountsIn(classes_, CountKey(CountKind::Class, name), format::kClassWidth - 2);
}

double Lexicon::PairCount(std::uint32_t key) const {
    const std::byte* row = Find(pairs_, key);
    return row == nullptr ? 0.0 : CountOfWeight(static_cast<std::uint8_t>(*row));
}

// The byte is signed: 0xF0 is -16 and gives -0.5, and votes lie between -4 and just under 4.
double Lexicon::EndingVote(std::uint32_t key) const {
    const std::byte* row = Find(endingVotes_, key);
    return row == nullptr ? 0.0 : static_cast<std::int8_t>(*row) / format::kVoteScale;
}

// Undoes the log scale, as far as rounding allows: a count of 1 is stored as 11 and comes back as
// about 0.99, while 0 stays exactly 0. The largest weight, 255, stands for about 8.3 million.
double Lexicon::CountOfWeight(std::uint8_t weight) {
    // Filled on the first call and only read afterwards.
    static const auto counts = [] {
        std::array<double, 256> table{};
        for (std::size_t w = 0; w < table.size(); ++w)
            table[w] = std::expm1(static_cast<double>(w) / format::kWeightScale);
        return table;
    }();
    return counts[weight];
}

// Tries the longest ending first, so a five-letter row wins over a shorter one that also matches.
// If the row for osc is the one found for radosc, its value 20 gives o index 0, s index 1 and c
// index 1, hence radość.
std::u16string Lexicon::WithSureEnding(std::u16string_view typed) const {
    for (std::size_t length = format::kLongestSureEnding; length >= format::kShortestSureEnding; --length) {
        // The word keeps at least two letters of its own before the ending.
        if (typed.size() < length + 2) continue;
        const std::u16string_view ending = typed.substr(typed.size() - length);
        // Looked up in small plain letters, so a word in capitals finds the same row.
        const std::byte* row = Find(sureEndings_, CountKey(CountKind::SureEnding, HashName(FoldedLower(ending))));
        if (row == nullptr) continue;
        const unsigned letters = std::to_integer<unsigned>(row[0]) | (std::to_integer<unsigned>(row[1]) << 8);
        std::u16string restored(typed);
        for (std::size_t i = 0; i < length; ++i) {
            // Variants are taken of the letter as typed, so a capital is replaced by a capital.
            const std::u16string_view variants = LetterVariants(ending[i]);
            const unsigned variant = (letters >> (2 * i)) & 3;
            if (variant == 0) continue;
            if (variant >= variants.size()) return {};  // a damaged row
            restored[typed.size() - length + i] = variants[variant];
        }
        // A row of zeros returns the word unchanged, which differs from the empty result for no
        // known ending.
        return restored;
    }
    return {};
}

}  // namespace vantrel::restorer
