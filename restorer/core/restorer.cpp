#include "restorer/core/restorer.h"

#include <algorithm>

#include "restorer/core/lexicon_format.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/word_context.h"

namespace vantrel::restorer {
namespace {

// Added to every form's count, so that a form never seen still has a chance.
constexpr double kUnseenFormCount = 0.5;
// How much a neighbour's evidence must add up to before it outweighs the forms' own counts.
constexpr double kNeighbourPrior = 3.0;
// The words before the caret that as-you-type looks at: enough for the word and its neighbour.
constexpr std::size_t kTypedContext = 256;

std::u16string Folded(std::u16string_view word) {
  std::u16string folded(word);
  for (auto& c : folded) c = FoldLetter(c);
  return folded;
}

void AddChanges(std::u16string_view typed, std::size_t at, std::u16string_view spelling,
                std::vector<LetterChange>& changes) {
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] != spelling[i]) changes.push_back({at + i, spelling[i]});
  }
}

}  // namespace

std::u16string InCaseOf(std::u16string_view typed, std::u16string_view spelling) {
  std::u16string cased(spelling);
  for (std::size_t i = 0; i < cased.size() && i < typed.size(); ++i) {
    cased[i] = IsUpperLetter(typed[i]) ? ToUpperLetter(cased[i]) : ToLowerLetter(cased[i]);
  }
  return cased;
}

std::vector<RankedForm> Restorer::RankForms(std::u16string_view typed, std::u16string_view left,
                                            const std::u16string* right) const {
  struct Scored {
    std::u16string spelling;
    std::u16string lower;
    double prior = 0, left_count = 0, right_count = 0;
  };
  std::vector<Scored> scored;
  for (const auto& form : lexicon_.Forms(typed)) {
    std::u16string spelling = InCaseOf(typed, form);
    if (std::none_of(scored.begin(), scored.end(), [&](const Scored& s) { return s.spelling == spelling; })) {
      scored.push_back({std::move(spelling), Lower(form)});
    }
  }
  if (scored.empty()) return {};

  double prior_total = 0, left_total = 0, right_total = 0;
  for (auto& s : scored) {
    s.prior = lexicon_.WordCount(s.lower) + kUnseenFormCount;
    s.left_count = lexicon_.PairCount(format::kLeftNeighbour, left, s.lower);
    if (right != nullptr) s.right_count = lexicon_.PairCount(format::kRightNeighbour, *right, s.lower);
    prior_total += s.prior;
    left_total += s.left_count;
    right_total += s.right_count;
  }
  // Each neighbour gives P(form | neighbour), smoothed towards P(form); the two are joined as
  // independent evidence: P(form | left, right) ~ P(form | left) P(form | right) / P(form).
  std::vector<RankedForm> ranked;
  double total = 0;
  for (const auto& s : scored) {
    const double prior = s.prior / prior_total;
    const double given_left = (s.left_count + kNeighbourPrior * prior) / (left_total + kNeighbourPrior);
    const double given_right = (s.right_count + kNeighbourPrior * prior) / (right_total + kNeighbourPrior);
    const double score = given_left * given_right / prior;
    ranked.push_back({s.spelling, score});
    total += score;
  }
  for (auto& r : ranked) r.probability /= total;
  // On a tie the word stays as typed.
  std::stable_sort(ranked.begin(), ranked.end(), [&](const RankedForm& a, const RankedForm& b) {
    if (a.probability != b.probability) return a.probability > b.probability;
    return a.spelling == typed && b.spelling != typed;
  });
  return ranked;
}

std::vector<RankedForm> Restorer::Rank(std::u16string_view text, const std::vector<ScannedWord>& words,
                                       std::size_t index, bool use_right) const {
  const ScannedWord& word = words[index];
  const std::u16string_view typed = text.substr(word.begin, word.end - word.begin);
  if (!word.restorable || ContainsPolishLetter(typed)) return {};
  const std::u16string right = use_right ? RightNeighbour(text, words, index) : std::u16string();
  return RankForms(typed, LeftNeighbour(text, words, index), use_right ? &right : nullptr);
}

std::vector<LetterChange> Restorer::ChangesInRange(std::u16string_view text, std::size_t begin,
                                                   std::size_t end) const {
  std::vector<LetterChange> changes;
  const auto words = ScanWords(text);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].end <= begin || words[i].begin >= end) continue;
    const auto ranked = Rank(text, words, i, true);
    if (ranked.empty()) continue;
    AddChanges(text.substr(words[i].begin, words[i].end - words[i].begin), words[i].begin, ranked.front().spelling,
               changes);
  }
  return changes;
}

std::u16string Restorer::Restore(std::u16string_view text) const {
  std::u16string restored(text);
  for (const auto& change : ChangesInRange(text, 0, text.size())) restored[change.position] = change.letter;
  return restored;
}

std::optional<TypedWordDecision> Restorer::WordJustTyped(std::u16string_view before_caret) const {
  // The tail of the text from a space on, so that the cost does not grow with the text.
  std::size_t from = before_caret.size() > kTypedContext ? before_caret.size() - kTypedContext : 0;
  while (from > 0 && from < before_caret.size() && before_caret[from - 1] != u' ' && before_caret[from - 1] != u'\n')
    ++from;
  const std::u16string_view tail = before_caret.substr(from);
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
  decision.confident = decision.confidence >= lexicon_.AutoChangeThreshold();
  AddChanges(typed, decision.begin, decision.replacement, decision.changes);
  return decision;
}

std::vector<RankedForm> Restorer::Alternatives(std::u16string_view text, std::size_t word_begin,
                                               std::size_t word_end) const {
  const auto words = ScanWords(text);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].end <= word_begin || words[i].begin >= std::max(word_end, word_begin + 1)) continue;
    if (!words[i].restorable) return {};
    const std::u16string_view written = text.substr(words[i].begin, words[i].end - words[i].begin);
    const std::u16string right = RightNeighbour(text, words, i);
    auto ranked = RankForms(Folded(written), LeftNeighbour(text, words, i), &right);
    std::erase_if(ranked, [&](const RankedForm& r) { return r.spelling == written; });
    return ranked;
  }
  return {};
}

}  // namespace vantrel::restorer
