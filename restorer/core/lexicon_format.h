// The layout of the lexicon file, shared by the builder that writes it and the reader that maps
// it. Little-endian throughout; every section is an array of fixed-size records at a 4-byte
// aligned offset from the start of the file.
//
//   header
//   symbols      uint16 per symbol: the UTF-16 letter that symbol stands for (symbol 0 unused)
//   transitions  uint32 per transition of the word automaton (see below); index 0 unused
//   unigrams     uint32 word keys, ascending, then one uint8 weight per key
//   pairs        uint32 pair keys, ascending, then one uint8 weight per key
//
// The automaton is a minimal acyclic one over the word forms that matter. A state is a run of
// transitions, the last of which carries kLastTransition; a transition whose target is 0 leads
// to a state without transitions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::restorer::format {

inline constexpr char kMagic[8] = {'V', 'N', 'T', 'R', 'L', 'E', 'X', '\x1A'};
inline constexpr std::uint32_t kVersion = 1;

struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t headerSize;
    std::uint32_t fileSize;
    std::uint32_t symbolCount;
    std::uint32_t symbolsOffset;
    std::uint32_t transitionCount;
    std::uint32_t transitionsOffset;
    std::uint32_t root;  // first transition of the start state
    std::uint32_t unigramCount;
    std::uint32_t unigramsOffset;
    std::uint32_t pairCount;
    std::uint32_t pairsOffset;
    // The confidence above which a word is changed as it is typed, in millionths.
    std::uint32_t autoChangeThreshold;
    std::uint32_t runningWords;  // how many words the counts were taken from
    std::uint32_t reserved[2];
};
static_assert(sizeof(Header) == 72);

// A transition: symbol in bits 0-6, word end after it in bit 7, last of its state in bit 8,
// target state's first transition in bits 9-31.
inline constexpr std::uint32_t kSymbolMask = 0x7F;
inline constexpr std::uint32_t kFinal = 1u << 7;
inline constexpr std::uint32_t kLastTransition = 1u << 8;
inline constexpr unsigned kTargetShift = 9;
inline constexpr std::uint32_t kMaxSymbols = 128;
inline constexpr std::uint32_t kMaxTransitions = 1u << (32 - kTargetShift);

// Weights are counts on a log scale: weight = round(ln(1 + count) * kWeightScale).
inline constexpr double kWeightScale = 16.0;

// A pair key joins the word beside a form (folded, lower case) with the form itself (lower
// case); these tell on which side the neighbour stands.
inline constexpr char16_t kLeftNeighbour = 1;
inline constexpr char16_t kRightNeighbour = 2;
// The same for a neighbour and the ending (last two letters, lower case) of any word beside it:
// what case a preposition or verb asks for, learnt from all words rather than from one form.
inline constexpr char16_t kLeftNeighbourOfEnding = 3;
inline constexpr char16_t kRightNeighbourOfEnding = 4;
// How many words end so (key: this side, no neighbour, the ending), and how often a neighbour
// stands beside any word (key: this side, the neighbour, no form).
inline constexpr char16_t kEndingTotal = 5;
inline constexpr char16_t kNeighbourTotal = 6;
inline constexpr std::size_t kEndingLength = 2;

}  // namespace vantrel::restorer::format
