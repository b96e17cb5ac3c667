/*
 * Turns scanned words into the tokens and hashed class names that counts are kept under.
 * TokensAround builds a window of five tokens, asking MarkBefore at each gap whether a mark stands
 * there. TokenClass names a token's class from its weight, its foreign flag or its ending.
 */
#include "restorer/core/word_chain.h"

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_keys.h"

namespace vantrel::restorer {
namespace {

// The three leads differ so that marks, the foreign class and endings hash from different strings;
// the ending lead is 3 at level 0 and 4 at level 1.
constexpr char16_t kMarkLead = u'\x01';
constexpr std::u16string_view kForeignClass = u"\x02";
constexpr char16_t kEndingLead = u'\x03';  // and the next for each level

// A mark for each punctuation mark the scanner reports.
constexpr std::u16string_view kPunctuationMarks[] = {u"\x01,", u"\x01;", u"\x01:", u"\x01("};

}  // namespace

// A sentence start wins over punctuation, so a word with both gets the boundary mark.
std::u16string_view MarkBefore(const std::vector<ScannedWord>& words, std::size_t index) {
    if (index == 0 || words[index].startsSentence) return kBoundaryMark;
    for (const std::u16string_view mark : kPunctuationMarks) {
        if (mark[1] == words[index].punctuationBefore) return mark;
    }
    return {};
}

// `level` must be below kClassLevels. Marks and heavy tokens are tested first, so a frequent
// foreign word keeps its own class, the same at both levels. With an ending length of 3, "kota" is
// classed by "ota"; a token shorter than the length is used whole.
std::uint64_t TokenClass(std::u16string_view token, bool foreign, std::uint8_t weight, const ClassRule& rule,
                         std::size_t level) {
    if ((!token.empty() && token.front() == kMarkLead) || weight >= rule.ownClassWeight) return HashName(token);
    if (foreign) return HashName(kForeignClass);
    const std::size_t length = rule.endingLengths[level];
    return NameHash()
        .Add(static_cast<char16_t>(kEndingLead + level))
        .Add(token.substr(token.size() > length ? token.size() - length : 0))
        .Value();
}

std::array<std::u16string, 5> TokensAround(std::u16string_view typed, const std::vector<ScannedWord>& words,
                                           std::size_t index) {
    const auto wordToken = [&](std::size_t i) {
        return words[i].restorable ? FoldedLower(typed.substr(words[i].begin, words[i].end - words[i].begin))
                                   : std::u16string(kNonWordMark);
    };
    std::array<std::u16string, 5> around;
    around[2] = wordToken(index);
    // Before: the mark before this word, the word before, the mark before that...
    std::size_t filled = 0;
    // Fills from slot 1 outwards to slot 0. For "wiem, ze" at index 1, the comma mark takes slot 1
    // and "wiem" slot 0. The loop ends by i == 0, before the unsigned index could wrap.
    for (std::size_t i = index; filled < 2; --i) {
        const auto mark = MarkBefore(words, i);
        if (!mark.empty()) around[1 - filled++] = mark;
        if (filled == 2) break;
        if (i == 0) {
            while (filled < 2) around[1 - filled++] = kBoundaryMark;
            break;
        }
        around[1 - filled++] = wordToken(i - 1);
    }
    filled = 0;
    for (std::size_t i = index + 1; filled < 2; ++i) {
        if (i == words.size()) {
            while (filled < 2) around[3 + filled++] = kBoundaryMark;
            break;
        }
        const auto mark = MarkBefore(words, i);
        if (!mark.empty()) around[3 + filled++] = mark;
        // The mark may have just taken the last slot, so the room is checked again before the word
        // goes in.
        if (filled < 2) around[3 + filled++] = wordToken(i);
    }
    return around;
}

}  // namespace vantrel::restorer
