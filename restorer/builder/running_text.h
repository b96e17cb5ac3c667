// The running text as the builder counts it: the lines worth counting, read into chains of
// tokens (restorer/core/word_chain.h) the way the restorer reads typed text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "restorer/core/chain_model.h"

namespace vantrel::restorer {

struct Occurrence {
    std::u16string text;     // a word in small letters, or a mark
    std::uint64_t name = 0;  // the text hashed (word_keys.h)
    bool foreign = false;
    bool changeable = false;  // the restorer would have a choice here
};

// The documents without the lines that would teach the counts wrong: lines typed without Polish
// letters where a word needs them (zainstalowac), lines with a word typed so (sie, where "się" is
// the more common by far) among words written with them, as chat quotes mix the two, and lines
// with Polish letters strewn over nearly every word as a joke (Tutąj ćhybą ńię).
std::vector<std::u16string> TextWorthCounting(const std::vector<std::u16string>& documents, const ChainModel& model);

std::vector<std::vector<Occurrence>> ReadChains(const std::vector<std::u16string>& documents, const ChainModel& model);

}  // namespace vantrel::restorer
