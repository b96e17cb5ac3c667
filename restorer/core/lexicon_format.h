// The layout of the lexicon file, shared by the builder that writes it and the reader that maps
// it. Little-endian throughout; every section is an array of fixed-size records at a 4-byte
// aligned offset from the start of the file.
//
//   header
//   symbols      uint16 per symbol: the UTF-16 letter that symbol stands for (symbol 0 unused)
//   transitions  uint32 per transition of the word automaton (see below); index 0 unused
//   tokens        a table (below) of what was counted of each token: three weights, its count,
//                 what the ranked word list adds to it and how many different tokens followed it
//   classes       a table of the same for each class, with the followers on each level
//   pairs         a table of the weights of the counts of pairs of tokens and of classes
//   ending votes  a table of what the words around a word say of its ending (ending_votes.h)
//   sure endings  a table of the endings whose plain spelling stands for the same letters in
//                 every known form (-osc for -ość): 2 bits a letter, from the ending's first, the index of
//                 its letter in LetterVariants of the plain one (0 for the plain letter itself)
//
// A table is three sections: its uint32 keys (word_keys.h), ascending; `width` bytes per key;
// and 2^bucketBits + 1 uint32 buckets, each the index of the first key whose top bucketBits bits
// are the bucket's number, so that a lookup searches a few keys only.
//
// The automaton is a minimal acyclic one over the word forms that matter. A state is a run of
// transitions, the last of which carries kLastTransition; a transition whose target is 0 leads
// to a state without transitions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::restorer::format {

inline constexpr char kMagic[8] = {'V', 'N', 'T', 'R', 'L', 'E', 'X', '\x1A'};
// Raised whenever the layout changes, and whenever the reader's code changes what it makes of
// the same bytes: the hashing of names, how tokens fall into classes, the ending votes' features.
inline constexpr std::uint32_t kVersion = 4;

struct Table {
    std::uint32_t keyCount;
    std::uint32_t keysOffset;
    std::uint32_t valuesOffset;
    std::uint32_t bucketsOffset;
    std::uint32_t width;
    std::uint32_t bucketBits;
};

// How the restorer weighs what the lexicon holds. They are chosen with the counts and the
// as-you-type threshold is tuned with them, so they travel in the same file.
struct ModelSettings {
    // Added to every token's count as a word: a form never seen in the running text still has a
    // chance; the typed spelling of a word that is no form hardly any, so that it is kept only
    // where the running text has it (block, since) or no form was ever seen in it.
    float unseenCount;
    float typedSpellingCount;
    // How much the different tokens seen after a token weigh for its classes, and the different
    // classes seen after a class for the lower levels (Witten-Bell).
    float pairSmoothing;
    float classSmoothing;
    // How much the ending votes weigh against the chain model.
    float voteWeight;
};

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
    Table tokens;        // weights of counts (kWeightScale), kTokenWidth a key
    Table classes;       // the same, kClassWidth a key
    Table pairs;         // the same, one a key
    Table endingVotes;   // signed bytes, votes times kVoteScale
    Table sureEndings;   // kSureEndingWidth bytes, under CountKey(SureEnding, HashName(plain ending))
    // The most doubt (1 - confidence) with which a word is changed as it is typed: an IEEE
    // single, since the confidences that matter lie within a millionth of 1.
    std::uint32_t autoChangeDoubt;
    std::uint32_t runningWords;  // how many words and marks the counts were taken from
    // How tokens are put in classes (word_chain.h): a word whose count has at least this weight
    // is a class of its own; any other by its last letters, as many as endingLengths says for
    // each level of classes.
    std::uint32_t ownClassWeight;
    std::uint32_t endingLengths[2];
    ModelSettings settings;
    std::uint32_t reserved;
};
static_assert(sizeof(Header) == 204);

// A transition: symbol in bits 0-6, word end after it in bit 7, last of its state in bit 8,
// target state's first transition in bits 9-31.
inline constexpr std::uint32_t kSymbolMask = 0x7F;
inline constexpr std::uint32_t kFinal = 1u << 7;
inline constexpr std::uint32_t kLastTransition = 1u << 8;
inline constexpr unsigned kTargetShift = 9;
inline constexpr std::uint32_t kMaxSymbols = 128;
inline constexpr std::uint32_t kMaxTransitions = 1u << (32 - kTargetShift);

inline constexpr std::uint32_t kTokenWidth = 3;
inline constexpr std::uint32_t kClassWidth = 4;
inline constexpr std::uint32_t kMaxBucketBits = 24;
inline constexpr std::uint32_t kSureEndingWidth = 2;
// The endings a word no list knows is restored by, longest first.
inline constexpr std::size_t kLongestSureEnding = 5;
inline constexpr std::size_t kShortestSureEnding = 3;

// Weights are counts on a log scale: weight = round(ln(1 + count) * kWeightScale).
inline constexpr double kWeightScale = 16.0;
inline constexpr double kVoteScale = 32.0;

}  // namespace vantrel::restorer::format
