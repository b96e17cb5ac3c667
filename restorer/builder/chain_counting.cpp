#include "restorer/builder/chain_counting.h"

#include <unordered_set>

#include "restorer/core/lexicon_format.h"
#include "restorer/core/word_keys.h"

namespace vantrel::restorer {
namespace {

// A token seen this often is a class of its own; any other falls in with the words that end in
// the same letters, the last three on the first level, the last one on the second.
constexpr double kOwnClassCount = 40;
constexpr std::uint8_t kEndingLengths[kClassLevels] = {3, 1};

// What is counted of a token or a class.
struct Tally {
    double count = 0;
    double ranked = 0;
    std::unordered_set<std::uint64_t> followers[kClassLevels];
};

TableRow RowOf(const Tally& tally) {
    TableRow row{WeightOfCount(tally.count), WeightOfCount(tally.ranked)};
    for (std::size_t level = 0; level < kClassLevels; ++level) {
        row[2 + level] = WeightOfCount(static_cast<double>(tally.followers[level].size()));
    }
    return row;
}

}  // namespace

ChainTables CountChains(const std::vector<std::vector<Occurrence>>& chains,
                        const std::unordered_map<std::u16string, double>& rankedCounts) {
    ChainTables tables;
    std::unordered_map<std::u16string, Tally> tokens;
    std::unordered_map<std::uint32_t, double> pairs;
    for (const auto& chain : chains) {
        for (std::size_t k = 0; k < chain.size(); ++k) {
            ++tokens[chain[k].text].count;
            if (k == 0) continue;
            tokens[chain[k - 1].text].followers[0].insert(chain[k].name);
            // Pairs of tokens matter only where the restorer has a choice.
            if (chain[k - 1].changeable || chain[k].changeable) {
                ++pairs[CountKey(CountKind::TokenPair, chain[k - 1].name, chain[k].name)];
            }
        }
        tables.runningWords += chain.size();
    }
    for (const auto& [lower, count] : rankedCounts) tokens[lower].ranked = count;

    // Classes by the weights the reader will see. A class that is a token (a common word, a mark)
    // has the same counts on every level, and two such classes together are a pair of tokens,
    // counted above.
    tables.classRule.ownClassWeight = WeightOfCount(kOwnClassCount);
    for (std::size_t level = 0; level < kClassLevels; ++level)
        tables.classRule.endingLengths[level] = kEndingLengths[level];
    const auto classOf = [&](const std::u16string& text, bool foreign, std::size_t level) {
        return TokenClass(text, foreign, WeightOfCount(tokens[text].count), tables.classRule, level);
    };
    std::unordered_map<std::uint64_t, Tally> classes;
    for (std::size_t level = 0; level < kClassLevels; ++level) {
        std::unordered_map<std::uint64_t, Tally> onLevel;
        for (const auto& [lower, count] : rankedCounts) onLevel[classOf(lower, false, level)].ranked += count;
        for (const auto& chain : chains) {
            std::uint64_t previous = 0;
            bool previousIsToken = false;
            for (std::size_t k = 0; k < chain.size(); ++k) {
                const std::uint64_t kind = classOf(chain[k].text, chain[k].foreign, level);
                const bool isToken = kind == chain[k].name;
                ++onLevel[kind].count;
                if (k > 0) {
                    onLevel[previous].followers[level].insert(kind);
                    if (!(previousIsToken && isToken)) ++pairs[CountKey(CountKind::ClassPair, previous, kind)];
                }
                previous = kind;
                previousIsToken = isToken;
            }
        }
        for (auto& [name, tally] : onLevel) {
            Tally& kept = classes[name];
            kept.count = tally.count;
            kept.ranked = tally.ranked;
            kept.followers[level] = std::move(tally.followers[level]);
        }
    }

    std::map<std::uint32_t, TableRow> rows;
    for (const auto& [text, tally] : tokens) rows[CountKey(CountKind::Token, HashName(text))] = RowOf(tally);
    tables.tokens = MakeTable(rows, format::kTokenWidth);
    rows.clear();
    for (const auto& [name, tally] : classes) rows[CountKey(CountKind::Class, name)] = RowOf(tally);
    tables.classes = MakeTable(rows, format::kClassWidth);
    rows.clear();
    // Pairs too rare to weigh anything are left out; keys that collide keep the larger weight.
    for (const auto& [key, count] : pairs) {
        const std::uint8_t weight = WeightOfCount(count);
        if (weight > 0) rows[key][0] = std::max(rows[key][0], weight);
    }
    tables.pairs = MakeTable(rows, 1);
    tables.tokenCount = tokens.size();
    tables.classCount = classes.size();
    return tables;
}

}  // namespace vantrel::restorer
