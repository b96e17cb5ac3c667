// What goes into a lexicon file and how it is laid out: the word forms worth storing, how often
// each was seen, and which words stood beside the forms that share a plain spelling.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::restorer {

// A form of the morphological dictionary: its lemma and grammatical tags (ASCII, as the
// dictionary writes them, e.g. "subst:sg:nom:m3", alternatives joined by '+').
struct TaggedForm {
    std::u16string form;
    std::u16string lemma;
    std::string tags;
};

struct LexiconSources {
    std::vector<std::u16string> forms;        // every known form, names with their capital
    std::vector<std::u16string> documents;    // running text written with Polish letters
    std::vector<std::u16string> rankedWords;  // most frequent first
    std::vector<TaggedForm> taggedForms;  // may be empty
};

// The lexicon file's bytes; what it holds is reported on `log`.
std::vector<std::byte> BuildLexicon(LexiconSources sources, std::ostream& log);

// Chooses the most doubt with which a word is changed as it is typed, by typing the held-out
// `documents` as a person would, and writes it into `lexicon`; the outcome is reported on `log`.
void TuneAutoChange(std::vector<std::byte>& lexicon, const std::vector<std::u16string>& documents, std::ostream& log);

}  // namespace vantrel::restorer
