#include "restorer/core/restorer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "restorer/core/ending_votes.h"
#include "restorer/core/word_chain.h"

namespace vantrel::restorer {
namespace {

constexpr std::size_t kNoWord = std::numeric_limits<std::size_t>::max();
// Words weighed in one chain when a long text is restored.
constexpr std::size_t kBlockWords = 64;

void AddChanges(std::u16string_view typed, std::size_t at, std::u16string_view spelling,
                std::vector<LetterChange>& changes) {
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] != spelling[i]) changes.push_back({at + i, spelling[i]});
    }
}

}  // namespace

// A link of the chain: a word with its readings, or a mark.
struct Restorer::Link {
    struct Choice {
        Choice(std::u16string spelling, std::u16string lower, bool foreign = false)
            : spelling(std::move(spelling)), lower(std::move(lower)), foreign(foreign) {}

        std::u16string spelling;  // as it would stand in the text; empty where it cannot change
        std::u16string lower;     // as the chain knows it: small letters, or a mark
        bool foreign = false;
        ChainToken token;     // only where a neighbour or itself has a choice
        double prior = 1;     // what the ending votes say of it, 1 for the best
        double forward = 1;   // P(choice | the links before it and itself)
        double backward = 1;  // proportional to P(the links after it | choice)
    };
    std::size_t word = kNoWord;  // index in the scanned words, kNoWord for a mark
    std::u16string_view typed;   // as it stands in the text
    bool changeable = false;
    std::vector<Choice> choices;
    // P(choice | each choice of the link before), previous choice by previous choice.
    std::vector<double> transitions;

    // The choices of a changeable word, most likely first; on a tie the one typed.
    std::vector<RankedForm> Ranked(bool useRight) const {
        if (!changeable) return {};
        std::vector<RankedForm> ranked;
        const auto weight = [&](const Choice& choice) { return choice.forward * (useRight ? choice.backward : 1.0); };
        double total = 0;
        for (const auto& choice : choices) total += weight(choice);
        const double even = 1.0 / static_cast<double>(choices.size());
        for (const auto& choice : choices) {
            double others = 0;
            for (const auto& other : choices) {
                if (&other != &choice) others += weight(other);
            }
            ranked.push_back({choice.spelling, total > 0 ? weight(choice) / total : even,
                              total > 0 ? others / total : 1.0 - even});
        }
        std::stable_sort(ranked.begin(), ranked.end(), [&](const RankedForm& a, const RankedForm& b) {
            if (a.probability != b.probability) return a.probability > b.probability;
            return a.spelling == typed && b.spelling != typed;
        });
        return ranked;
    }
};

WalkBudget Restorer::BudgetFor(std::size_t words) {
    return WalkBudget(std::max(words * kStepsPerWord, Lexicon::kStepsPerLookup));
}

Restorer::Link Restorer::WordLink(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index,
                                  bool useRight, bool refold, WalkBudget& budget) const {
    const ScannedWord& word = words[index];
    Link link;
    link.word = index;
    link.typed = text.substr(word.begin, word.end - word.begin);
    if (!word.restorable) {
        link.choices.emplace_back(std::u16string(), std::u16string(kNonWordMark));
        return link;
    }
    const bool typedWithPolishLetters = ContainsPolishLetter(link.typed);
    if (!typedWithPolishLetters || refold) {
        for (auto& reading : model_.Readings(refold ? Folded(link.typed) : std::u16string(link.typed), budget)) {
            link.choices.emplace_back(std::move(reading.spelling), std::move(reading.lower), reading.foreign);
        }
        link.changeable = !link.choices.empty();
        // As the user types, what follows is not written yet: the votes need it.
        if (useRight) WeighEndings(text, words, index, link);
    }
    if (link.choices.empty()) {
        // Checked only for words typed with Polish letters: a plain word without readings has no
        // form that its spelling could be mistaken for.
        const bool foreign = typedWithPolishLetters && model_.IsForeign(link.typed, budget);
        link.choices.emplace_back(std::u16string(), Lower(link.typed), foreign);
    }
    return link;
}

// Where the forms end differently, what the surroundings vote for each ending weighs in. The
// votes choose among forms: a spelling left as typed is no form, and whatever its ending it
// weighs as the best-voted form does.
void Restorer::WeighEndings(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index,
                            Link& link) const {
    std::vector<Link::Choice*> forms;
    for (auto& choice : link.choices) {
        if (!choice.foreign) forms.push_back(&choice);
    }
    const auto endsAsFirst = [&](const Link::Choice* choice) {
        return VotedEnding(choice->lower) == VotedEnding(forms.front()->lower);
    };
    if (forms.empty() || std::all_of(forms.begin(), forms.end(), endsAsFirst)) return;
    const auto features = EndingFeatures(text, words, index);
    std::vector<double> votes;
    for (const auto* choice : forms) votes.push_back(EndingVotes(lexicon_, features, VotedEnding(choice->lower)));
    const double most = *std::max_element(votes.begin(), votes.end());
    for (std::size_t c = 0; c < forms.size(); ++c) {
        forms[c]->prior = std::exp(lexicon_.Settings().voteWeight * (votes[c] - most));
    }
}

std::vector<Restorer::Link> Restorer::Chain(std::u16string_view text, const std::vector<ScannedWord>& words,
                                            std::size_t first, std::size_t last, bool useRight,
                                            WalkBudget& budget, bool refoldFirst) const {
    const auto markLink = [&](std::u16string_view mark) {
        Link link;
        link.choices.emplace_back(std::u16string(), std::u16string(mark));
        return link;
    };
    const auto wordLink = [&](std::size_t index) {
        return WordLink(text, words, index, useRight, refoldFirst && index == first, budget);
    };
    // Out to the nearest link with one choice on either side: beyond it nothing changes how the
    // words inside are ranked.
    std::vector<Link> before;
    std::size_t start = first;
    while (MarkBefore(words, start).empty()) {
        before.push_back(wordLink(start - 1));
        --start;
        if (before.back().choices.size() == 1) break;
    }
    std::vector<Link> chain;
    chain.reserve(2 * (last - first + before.size()) + 4);
    if (before.empty() || before.back().choices.size() != 1) chain.push_back(markLink(MarkBefore(words, start)));
    chain.insert(chain.end(), std::make_move_iterator(before.rbegin()), std::make_move_iterator(before.rend()));
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) {
            if (const auto mark = MarkBefore(words, i); !mark.empty()) chain.push_back(markLink(mark));
        }
        chain.push_back(wordLink(i));
    }
    if (!useRight) return chain;
    for (std::size_t i = last; chain.back().choices.size() > 1; ++i) {
        if (i == words.size()) {
            chain.push_back(markLink(kBoundaryMark));
        } else if (const auto mark = MarkBefore(words, i); !mark.empty()) {
            chain.push_back(markLink(mark));
        } else {
            chain.push_back(wordLink(i));
        }
    }
    return chain;
}

// Forward, and backward when `useRight`, over the chain; each link's values are scaled to add up to 1.
void Restorer::Weigh(std::vector<Link>& chain, bool useRight) const {
    const auto hasChoice = [&](std::size_t k) { return k < chain.size() && chain[k].choices.size() > 1; };
    for (std::size_t k = 0; k < chain.size(); ++k) {
        if (!hasChoice(k) && !(k > 0 && hasChoice(k - 1)) && !hasChoice(k + 1)) continue;
        for (auto& choice : chain[k].choices) choice.token = model_.Token(choice.lower, choice.foreign);
    }
    for (std::size_t k = 1; k < chain.size(); ++k) {
        Link& previous = chain[k - 1];
        Link& link = chain[k];
        if (previous.choices.size() == 1 && link.choices.size() == 1) continue;
        link.transitions.resize(previous.choices.size() * link.choices.size());
        double total = 0;
        for (std::size_t c = 0; c < link.choices.size(); ++c) {
            double forward = 0;
            for (std::size_t p = 0; p < previous.choices.size(); ++p) {
                const double transition = model_.Transition(previous.choices[p].token, link.choices[c].token);
                link.transitions[p * link.choices.size() + c] = transition;
                forward += previous.choices[p].forward * transition;
            }
            link.choices[c].forward = forward * link.choices[c].prior;
            total += link.choices[c].forward;
        }
        for (auto& choice : link.choices) choice.forward = total > 0 ? choice.forward / total : 1.0;
    }
    if (!useRight) return;
    for (std::size_t k = chain.size() - 1; k > 0; --k) {
        const Link& link = chain[k];
        Link& previous = chain[k - 1];
        if (link.transitions.empty()) continue;
        double total = 0;
        for (std::size_t p = 0; p < previous.choices.size(); ++p) {
            double backward = 0;
            for (std::size_t c = 0; c < link.choices.size(); ++c) {
                backward +=
                    link.transitions[p * link.choices.size() + c] * link.choices[c].prior * link.choices[c].backward;
            }
            previous.choices[p].backward = backward;
            total += backward;
        }
        for (auto& choice : previous.choices) choice.backward = total > 0 ? choice.backward / total : 1.0;
    }
}

// Chains of a few words at a time, so that a long text needs little memory: each chain reaches
// out to the links beyond which nothing changes the ranking of its words.
template <typename Visit>
void Restorer::WeighInBlocks(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t first,
                             std::size_t last, bool useRight, Visit visit) const {
    WalkBudget budget = BudgetFor(last - first);
    for (std::size_t block = first; block < last; block += kBlockWords) {
        const std::size_t blockEnd = std::min(last, block + kBlockWords);
        auto chain = Chain(text, words, block, blockEnd, useRight, budget);
        Weigh(chain, useRight);
        for (const auto& link : chain) {
            if (link.word != kNoWord && link.word >= block && link.word < blockEnd) visit(link);
        }
    }
}

std::vector<RankedForm> Restorer::Rank(std::u16string_view text, const std::vector<ScannedWord>& words,
                                       std::size_t index, bool useRight) const {
    WalkBudget budget = BudgetFor(words.size());
    auto chain = Chain(text, words, index, index + 1, useRight, budget);
    Weigh(chain, useRight);
    for (const auto& link : chain) {
        if (link.word == index) return link.Ranked(useRight);
    }
    return {};
}

std::vector<std::vector<RankedForm>> Restorer::RankAll(std::u16string_view text, const std::vector<ScannedWord>& words,
                                                       bool useRight) const {
    std::vector<std::vector<RankedForm>> ranked(words.size());
    WeighInBlocks(text, words, 0, words.size(), useRight,
                  [&](const Link& link) { ranked[link.word] = link.Ranked(useRight); });
    return ranked;
}

std::vector<LetterChange> Restorer::ChangesInRange(std::u16string_view text, std::size_t begin, std::size_t end) const {
    std::vector<LetterChange> changes;
    const auto words = ScanWords(text);
    std::size_t first = 0;
    while (first < words.size() && words[first].end <= begin) ++first;
    std::size_t last = first;
    while (last < words.size() && words[last].begin < end) ++last;
    WeighInBlocks(text, words, first, last, true, [&](const Link& link) {
        const auto ranked = link.Ranked(true);
        if (!ranked.empty()) AddChanges(link.typed, words[link.word].begin, ranked.front().spelling, changes);
    });
    return changes;
}

std::u16string Restorer::Restore(std::u16string_view text) const {
    std::u16string restored(text);
    for (const auto& change : ChangesInRange(text, 0, text.size())) restored[change.position] = change.letter;
    return restored;
}

bool EndsTypedWord(char16_t character) {
    if (character < u' ') return character == u'\r' || character == u'\n' || character == u'\t';
    if (IsWordLetter(character) || (character >= u'0' && character <= u'9')) return false;
    return character != u'-' && character != u'\'' && character != u'\x2019';
}

std::optional<TypedWordDecision> Restorer::WordJustTyped(std::u16string_view beforeCaret) const {
    // The tail of the text from a space on, so that the cost does not grow with the text.
    std::size_t from = TypedContextStart(beforeCaret.size());
    const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; };
    while (from > 0 && from < beforeCaret.size() && !isSpace(beforeCaret[from - 1])) ++from;
    const std::u16string_view tail = beforeCaret.substr(from);
    const auto words = ScanWords(tail);
    if (words.empty()) return std::nullopt;
    const ScannedWord& word = words.back();
    // An apostrophe may go on into an ending (Kennedy'ego): the word is not over yet.
    if (word.end >= tail.size() || tail[word.end] == u'\'' || tail[word.end] == u'\x2019') return std::nullopt;
    const auto ranked = Rank(tail, words, words.size() - 1, false);
    const std::u16string_view typed = tail.substr(word.begin, word.end - word.begin);
    if (ranked.empty() || ranked.front().spelling == typed) return std::nullopt;

    TypedWordDecision decision;
    decision.begin = from + word.begin;
    decision.end = from + word.end;
    decision.replacement = ranked.front().spelling;
    decision.confidence = ranked.front().probability;
    decision.doubt = ranked.front().doubt;
    decision.confident = decision.doubt <= lexicon_.AutoChangeDoubt();
    AddChanges(typed, decision.begin, decision.replacement, decision.changes);
    return decision;
}

std::vector<RankedForm> Restorer::Alternatives(std::u16string_view text, std::size_t wordBegin,
                                               std::size_t wordEnd) const {
    const auto words = ScanWords(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].end <= wordBegin || words[i].begin >= std::max(wordEnd, wordBegin + 1)) continue;
        if (!words[i].restorable) return {};
        WalkBudget budget = BudgetFor(words.size());
        auto chain = Chain(text, words, i, i + 1, true, budget, true);
        Weigh(chain, true);
        const auto link = std::find_if(chain.begin(), chain.end(), [&](const Link& l) { return l.word == i; });
        auto ranked = link->Ranked(true);
        std::erase_if(ranked, [&](const RankedForm& r) { return r.spelling == link->typed; });
        return ranked;
    }
    return {};
}

}  // namespace vantrel::restorer
