#include "restorer/eval/measurement.h"

#include <algorithm>
#include <string>

#include "restorer/core/polish_letters.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {

Measurement& Measurement::operator+=(const Measurement& other) {
  words += other.words;
  words_right += other.words_right;
  polish_words += other.polish_words;
  polish_words_right += other.polish_words_right;
  within_reach += other.within_reach;
  typed_changes.insert(typed_changes.end(), other.typed_changes.begin(), other.typed_changes.end());
  return *this;
}

Measurement Measure(const Restorer& restorer, std::u16string_view truth) {
  std::u16string typed(truth);
  for (auto& c : typed) c = FoldLetter(c);
  const auto words = ScanWords(typed);
  Measurement m;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::u16string_view written = truth.substr(words[i].begin, words[i].end - words[i].begin);
    const std::u16string_view plain = std::u16string_view(typed).substr(words[i].begin, words[i].end - words[i].begin);
    const auto ranked = restorer.Rank(typed, words, i, true);
    const std::u16string_view chosen = ranked.empty() ? plain : std::u16string_view(ranked.front().spelling);
    const bool right = chosen == written;
    const bool reachable = ranked.empty() ? plain == written
                                          : std::any_of(ranked.begin(), ranked.end(),
                                                        [&](const RankedForm& r) { return r.spelling == written; });
    ++m.words;
    m.words_right += right;
    m.within_reach += reachable;
    if (ContainsPolishLetter(written)) {
      ++m.polish_words;
      m.polish_words_right += right;
    }
    const auto typed_ranked = restorer.Rank(typed, words, i, false);
    if (!typed_ranked.empty() && typed_ranked.front().spelling != plain) {
      m.typed_changes.push_back({typed_ranked.front().probability, typed_ranked.front().spelling == written});
    }
  }
  return m;
}

double ChooseThreshold(std::vector<TypedChange> changes, double error_rate) {
  std::sort(changes.begin(), changes.end(),
            [](const TypedChange& a, const TypedChange& b) { return a.confidence > b.confidence; });
  double threshold = 1.0;
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    wrong += !changes[i].right;
    // Only where the next change is less sure can the line be drawn.
    const bool boundary = i + 1 == changes.size() || changes[i + 1].confidence < changes[i].confidence;
    if (boundary && wrong <= error_rate * static_cast<double>(i + 1)) threshold = changes[i].confidence;
  }
  return threshold;
}

ThresholdOutcome AtThreshold(const std::vector<TypedChange>& changes, double threshold) {
  ThresholdOutcome outcome;
  for (const auto& change : changes) {
    if (change.confidence < threshold) continue;
    ++outcome.changed;
    outcome.wrong += !change.right;
  }
  return outcome;
}

}  // namespace vantrel::restorer
