// A read-only view of a lexicon file mapped into memory: the word automaton and the counts of
// tokens, classes and their pairs. Opening checks the header and that every section lies inside the
// bytes; every later read is bounds-checked too, so a damaged file gives wrong answers at worst,
// never a crash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/lexicon_format.h"
#include "restorer/core/word_chain.h"

namespace vantrel::restorer {

// How many transitions of the word automaton look-ups may still read. A look-up that runs out
// finds no more forms, so that no file, however made, can make restoring slow: one restore
// shares one budget, and one look-up takes at most Lexicon::kStepsPerLookup of it.
class WalkBudget {
public:
    explicit WalkBudget(std::size_t steps) : left_(steps) {}
    std::size_t Left() const { return left_; }

private:
    friend class Lexicon;
    std::size_t left_;
};

class Lexicon {
public:
    // Longer words are never looked up: no Polish word form comes near it.
    static constexpr std::size_t kMaxWordLength = 48;
    // No plain spelling stands for more forms than this.
    static constexpr std::size_t kMaxForms = 64;
    // Far more than any look-up of a real lexicon reads.
    static constexpr std::size_t kStepsPerLookup = 20'000;

    // A lexicon over `bytes`, which must outlive it; nullopt with `error` saying what is wrong.
    static std::optional<Lexicon> FromBytes(std::span<const std::byte> bytes, std::string& error);

    // The forms whose letters match `typed` one by one, each plain letter standing also for its
    // Polish variants (z for z, ź, ż). A capital matches both cases, and so does a word's first
    // letter typed small, since names are often typed in small letters; any other small letter
    // matches small letters only. Forms come as the lexicon spells them.
    std::vector<std::u16string> Forms(std::u16string_view typed, WalkBudget& budget) const;
    // The same with a look-up's own budget.
    std::vector<std::u16string> Forms(std::u16string_view typed) const;

    // What was counted of a token or a class (by its hashed name, word_keys.h), as weights
    // (format::kWeightScale), all 0 when it was never seen.
    struct Counts {
        std::uint8_t count = 0;
        std::uint8_t ranked = 0;  // what the ranked word list adds
        // How many different tokens followed a token; how many different classes of each level
        // followed a class.
        std::uint8_t followers[kClassLevels] = {};
    };
    Counts TokenCounts(std::uint64_t name) const;
    Counts ClassCounts(std::uint64_t name) const;
    // How often a pair of tokens or of classes was seen (its key from CountKey), 0 when never.
    double PairCount(std::uint32_t key) const;
    static double CountOfWeight(std::uint8_t weight);

    // What a feature of a word's surroundings says for an ending (ending_votes.h), 0 when nothing.
    double EndingVote(std::uint32_t key) const;

    // `typed` (plain letters) with the letters of its ending restored where the ending is one that
    // every known form spells the same way (-osc: -ość); empty where none is.
    std::u16string WithSureEnding(std::u16string_view typed) const;

    // How many tokens of running text the counts come from.
    double RunningWords() const { return runningWords_; }

    // The most doubt (1 - confidence) with which a word may be changed as it is typed.
    double AutoChangeDoubt() const { return autoChangeDoubt_; }

    const ClassRule& Classes() const { return classRule_; }
    const format::ModelSettings& Settings() const { return settings_; }

private:
    explicit Lexicon(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::uint32_t ReadU32(std::size_t offset) const;
    std::uint16_t ReadU16(std::size_t offset) const;
    std::uint8_t SymbolOf(char16_t letter) const;
    // The bytes kept under `key` in `table`, or nullptr when the key is not there.
    const std::byte* Find(const format::Table& table, std::uint32_t key) const;
    Counts CountsIn(const format::Table& table, std::uint32_t key, std::size_t levels) const;
    using AllowedSymbols = std::array<std::uint8_t, 8>;
    struct WalkState {
        std::span<const AllowedSymbols> allowed;  // symbols each typed letter may be
        std::u16string path;
        std::vector<std::u16string> forms;
        std::size_t budget;  // transitions still to read
    };
    void Walk(std::uint32_t state, WalkState& walk) const;

    std::span<const std::byte> bytes_;
    std::size_t symbolCount_ = 0;
    std::size_t symbolsOffset_ = 0;
    std::size_t transitionCount_ = 0;
    std::size_t transitionsOffset_ = 0;
    std::uint32_t root_ = 0;
    format::Table tokens_{};
    format::Table classes_{};
    format::Table pairs_{};
    format::Table endingVotes_{};
    format::Table sureEndings_{};
    double autoChangeDoubt_ = 0;
    std::uint32_t runningWords_ = 0;
    ClassRule classRule_;
    format::ModelSettings settings_{};
    std::vector<char16_t> letters_;  // letter of each symbol
    // The symbol of each letter up to the end of Latin Extended-B, where nearly all of them lie.
    std::array<std::uint8_t, 0x250> symbolOfLetter_{};
};

}  // namespace vantrel::restorer
