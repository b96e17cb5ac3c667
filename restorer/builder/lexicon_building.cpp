#include "restorer/builder/lexicon_building.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "restorer/builder/word_automaton.h"
#include "restorer/core/lexicon_format.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/restorer.h"
#include "restorer/core/word_context.h"
#include "restorer/core/word_keys.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {
namespace {

// A form met in this many documents of the running text joins the lexicon even when the word
// list lacks it; fewer may be a typo or a joke.
constexpr std::size_t kDocumentsToAdmitForm = 3;
// The ranked word list weighs as much as this share of the running text.
constexpr double kRankedListWeight = 0.5;

bool IsWordOfLetters(std::u16string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), IsWordLetter);
}

bool IsPolishAlphabetWord(std::u16string_view word) {
  return std::all_of(word.begin(), word.end(), [](char16_t c) {
    const char16_t plain = ToLowerLetter(FoldLetter(c));
    return plain >= u'a' && plain <= u'z';
  });
}

std::uint8_t Weight(double count) {
  return static_cast<std::uint8_t>(std::min(255.0, std::round(std::log1p(count) * format::kWeightScale)));
}

// Keys ascending, then one weight byte per key; keys that collide keep the larger weight.
std::vector<std::byte> CountTable(const std::unordered_map<std::uint32_t, double>& counts) {
  std::map<std::uint32_t, std::uint8_t> sorted;
  for (const auto& [key, count] : counts) {
    const std::uint8_t weight = Weight(count);
    if (weight > 0) sorted[key] = weight;
  }
  std::vector<std::byte> table(sorted.size() * 5);
  std::size_t i = 0;
  for (const auto& [key, weight] : sorted) {
    std::memcpy(table.data() + 4 * i, &key, 4);
    table[4 * sorted.size() + i] = static_cast<std::byte>(weight);
    ++i;
  }
  return table;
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
  std::vector<std::byte> Finish(format::Header header) {
    while (bytes_.size() % 4 != 0) bytes_.push_back(std::byte{0});
    header.file_size = static_cast<std::uint32_t>(bytes_.size());
    std::memcpy(bytes_.data(), &header, sizeof header);
    return std::move(bytes_);
  }

 private:
  std::vector<std::byte> bytes_;
};

}  // namespace

std::vector<std::byte> BuildLexicon(LexiconSources sources, std::ostream& log) {
  // How often each form (in small letters) stands in the running text.
  std::unordered_map<std::u16string, double> seen;
  std::unordered_map<std::u16string, std::size_t> documents_seen_in;
  std::unordered_set<std::u16string> seen_in_small_letters;
  std::size_t running_words = 0;
  for (const auto& document : sources.documents) {
    std::unordered_set<std::u16string> in_document;
    for (const auto& word : ScanWords(document)) {
      if (!word.restorable) continue;
      const std::u16string_view written = std::u16string_view(document).substr(word.begin, word.end - word.begin);
      std::u16string lower = Lower(written);
      if (lower == written) seen_in_small_letters.insert(lower);
      ++seen[lower];
      ++running_words;
      if (ContainsPolishLetter(lower) && in_document.insert(lower).second) ++documents_seen_in[lower];
    }
  }

  std::erase_if(sources.forms, [](const std::u16string& form) { return !IsWordOfLetters(form); });
  std::unordered_set<std::u16string> lower_forms;
  for (const auto& form : sources.forms) lower_forms.insert(Lower(form));
  std::size_t admitted = 0;
  for (const auto& [form, documents] : documents_seen_in) {
    if (documents >= kDocumentsToAdmitForm && form.size() > 1 && IsPolishAlphabetWord(form) &&
        lower_forms.insert(form).second) {
      // Never written in small letters: a name (Kułach), not to be offered for "kulach".
      sources.forms.push_back(seen_in_small_letters.count(form) != 0 ? form : InCaseOf(u"A", form));
      ++admitted;

    }
  }

  // A plain spelling needs the lexicon when it stands for more than one form or for a form
  // with Polish letters; a word with neither stays as typed without being looked up.
  std::unordered_map<std::u16string, int> forms_per_spelling;
  for (const auto& lower : lower_forms) ++forms_per_spelling[FoldedLower(lower)];
  const auto ambiguous = [&](std::u16string_view lower) {
    const auto found = forms_per_spelling.find(FoldedLower(lower));
    return found != forms_per_spelling.end() && found->second > 1;
  };
  std::vector<std::u16string> stored;
  std::unordered_set<std::u16string> stored_lower;
  for (const auto& form : sources.forms) {
    if (ContainsPolishLetter(form) || ambiguous(Lower(form))) {
      stored.push_back(form);
      stored_lower.insert(Lower(form));
    }
  }

  // Counts of stored forms: the running text, and the ranked list read as Zipf's law.
  std::unordered_map<std::uint32_t, double> unigrams;
  for (const auto& lower : stored_lower) {
    const auto found = seen.find(lower);
    if (found != seen.end()) unigrams[WordKey(lower)] += found->second;
  }
  double harmonic = 0;
  for (std::size_t rank = 1; rank <= sources.ranked_words.size(); ++rank) harmonic += 1.0 / static_cast<double>(rank);
  const double ranked_total = kRankedListWeight * static_cast<double>(std::max<std::size_t>(running_words, 1000));
  std::unordered_set<std::u16string> ranked_already;
  for (std::size_t rank = 1; rank <= sources.ranked_words.size(); ++rank) {
    const std::u16string lower = Lower(sources.ranked_words[rank - 1]);
    if (stored_lower.count(lower) == 0 || !ranked_already.insert(lower).second) continue;
    unigrams[WordKey(lower)] += ranked_total / (static_cast<double>(rank) * harmonic);
  }

  // Neighbours matter only where a plain spelling has a choice of forms.
  std::unordered_map<std::uint32_t, double> pairs;
  for (const auto& document : sources.documents) {
    const auto words = ScanWords(document);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (!words[i].restorable) continue;
      const std::u16string lower = Lower(std::u16string_view(document).substr(words[i].begin, words[i].end - words[i].begin));
      if (stored_lower.count(lower) == 0 || !ambiguous(lower)) continue;
      ++pairs[PairKey(format::kLeftNeighbour, LeftNeighbour(document, words, i), lower)];
      ++pairs[PairKey(format::kRightNeighbour, RightNeighbour(document, words, i), lower)];
    }
  }
  // Neighbours and endings of every word, for forms whose own pairs were never seen.
  for (const auto& document : sources.documents) {
    const auto words = ScanWords(document);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (!words[i].restorable) continue;
      const std::u16string ending = WordEnding(Lower(std::u16string_view(document).substr(words[i].begin, words[i].end - words[i].begin)));
      const std::u16string left = LeftNeighbour(document, words, i);
      const std::u16string right = RightNeighbour(document, words, i);
      ++pairs[PairKey(format::kLeftNeighbourOfEnding, left, ending)];
      ++pairs[PairKey(format::kRightNeighbourOfEnding, right, ending)];
      ++pairs[PairKey(format::kEndingTotal, u"", ending)];
      ++pairs[PairKey(format::kNeighbourTotal, left, u"")];
    }
  }

  // Symbols in the order of their letters, so that sorted symbol strings are sorted words.
  std::vector<char16_t> letters{0};
  {
    std::unordered_set<char16_t> used;
    for (const auto& form : stored) used.insert(form.begin(), form.end());
    letters.insert(letters.end(), used.begin(), used.end());
    std::sort(letters.begin() + 1, letters.end());
  }
  if (letters.size() > format::kMaxSymbols) throw std::length_error("the forms use more letters than the format holds");
  std::unordered_map<char16_t, char> symbol_of;
  for (std::size_t s = 1; s < letters.size(); ++s) symbol_of[letters[s]] = static_cast<char>(s);
  std::vector<std::string> encoded;
  encoded.reserve(stored.size());
  for (const auto& form : stored) {
    std::string symbols;
    for (const char16_t c : form) symbols.push_back(symbol_of[c]);
    encoded.push_back(std::move(symbols));
  }
  std::sort(encoded.begin(), encoded.end());
  encoded.erase(std::unique(encoded.begin(), encoded.end()), encoded.end());
  WordAutomaton automaton;
  for (const auto& word : encoded) automaton.Add(word);
  const auto layout = automaton.Finish();

  FileAssembler file;
  format::Header header{};
  std::memcpy(header.magic, format::kMagic, sizeof header.magic);
  header.version = format::kVersion;
  header.header_size = sizeof header;
  header.symbol_count = static_cast<std::uint32_t>(letters.size());
  header.symbols_offset = file.Append(letters.data(), letters.size() * sizeof(char16_t));
  header.transition_count = static_cast<std::uint32_t>(layout.transitions.size());
  header.transitions_offset = file.Append(layout.transitions.data(), layout.transitions.size() * 4);
  header.root = layout.root;
  const auto unigram_table = CountTable(unigrams);
  header.unigram_count = static_cast<std::uint32_t>(unigram_table.size() / 5);
  header.unigrams_offset = file.Append(unigram_table.data(), unigram_table.size());
  const auto pair_table = CountTable(pairs);
  header.pair_count = static_cast<std::uint32_t>(pair_table.size() / 5);
  header.pairs_offset = file.Append(pair_table.data(), pair_table.size());
  header.auto_change_threshold = 1'000'000;
  header.running_words = static_cast<std::uint32_t>(running_words);
  auto bytes = file.Finish(header);

  log << "forms: " << sources.forms.size() << " (" << admitted << " from the running text), stored "
      << encoded.size() << "\n"
      << "running text: " << running_words << " words in " << sources.documents.size() << " documents\n"
      << "automaton: " << layout.states << " states, " << layout.transitions.size() << " transitions, "
      << letters.size() - 1 << " letters\n"
      << "counted forms: " << header.unigram_count << ", word pairs: " << header.pair_count << "\n"
      << "lexicon: " << bytes.size() << " bytes\n";
  return bytes;
}

void SetAutoChangeThreshold(std::vector<std::byte>& lexicon, double threshold) {
  format::Header header;
  std::memcpy(&header, lexicon.data(), sizeof header);
  header.auto_change_threshold = static_cast<std::uint32_t>(std::clamp(std::ceil(threshold * 1e6), 0.0, 1e6));
  std::memcpy(lexicon.data(), &header, sizeof header);
}

}  // namespace vantrel::restorer
