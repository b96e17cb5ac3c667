#include "restorer/core/word_chain.h"

namespace vantrel::restorer {
namespace {

constexpr char16_t kMarkLead = u'\x01';
constexpr std::u16string_view kForeignClass = u"\x02";
constexpr char16_t kEndingLead = u'\x03';  // and the next for each level

// A mark for each punctuation mark the scanner reports.
constexpr std::u16string_view kPunctuationMarks[] = {u"\x01,", u"\x01;", u"\x01:", u"\x01("};

}  // namespace

std::u16string_view MarkBefore(const std::vector<ScannedWord>& words, std::size_t index) {
    if (index == 0 || words[index].startsSentence) return kBoundaryMark;
    for (const std::u16string_view mark : kPunctuationMarks) {
        if (mark[1] == words[index].punctuationBefore) return mark;
    }
    return {};
}

std::u16string_view LevelName(std::size_t level) {
    static constexpr std::u16string_view kNames[kClassLevels] = {u"0", u"1"};
    return kNames[level];
}

std::u16string TokenClass(std::u16string_view token, bool foreign, std::uint8_t weight, const ClassRule& rule,
                          std::size_t level) {
    if ((!token.empty() && token.front() == kMarkLead) || weight >= rule.ownClassWeight) return std::u16string(token);
    if (foreign) return std::u16string(kForeignClass);
    const std::size_t length = rule.endingLengths[level];
    std::u16string ending(1, static_cast<char16_t>(kEndingLead + level));
    ending += token.substr(token.size() > length ? token.size() - length : 0);
    return ending;
}

}  // namespace vantrel::restorer
