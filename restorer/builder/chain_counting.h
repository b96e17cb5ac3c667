// Counting what the chain model reads (restorer/core/chain_model.h) in the running text: tokens,
// classes, and their pairs.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "restorer/builder/keyed_table.h"
#include "restorer/builder/running_text.h"
#include "restorer/core/word_chain.h"

namespace vantrel::restorer {

struct ChainTables {
    KeyedTable tokens;
    KeyedTable classes;
    KeyedTable pairs;
    ClassRule classRule;
    std::size_t runningWords = 0;  // tokens, marks included
    std::size_t tokenCount = 0;    // different tokens
    std::size_t classCount = 0;    // different classes, on all levels
};

// `rankedCounts`: what the ranked word list adds to the count of a form, by the form in small letters.
ChainTables CountChains(const std::vector<std::vector<Occurrence>>& chains,
                        const std::unordered_map<std::u16string, double>& rankedCounts);

}  // namespace vantrel::restorer
