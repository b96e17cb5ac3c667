// The minimal acyclic automaton over a sorted list of words, built in one pass (each state is
// merged with an equal one as soon as no later word can change it) and laid out as the
// lexicon's transition array.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantrel::restorer {

class WordAutomaton {
public:
    // Words are strings of symbols 1..127, added in ascending order, each once.
    void Add(std::string_view word);

    struct Layout {
        std::vector<std::uint32_t> transitions;  // index 0 unused
        std::uint32_t root = 0;
        std::size_t states = 0;
    };
    // Ends the building; the automaton is spent afterwards.
    Layout Finish();

private:
    struct Arc {
        std::uint8_t symbol;
        std::uint32_t target;
    };
    struct State {
        std::vector<Arc> arcs;
        bool final = false;
    };

    std::uint32_t NewState();
    // The registered state equal to `state`, which is freed when one already exists.
    std::uint32_t Merge(std::uint32_t state);
    void MergePathFrom(std::size_t depth);

    std::vector<State> states_{State{}};  // state 0 is the start
    std::vector<std::uint32_t> freeStates_;
    std::unordered_map<std::string, std::uint32_t> registered_;
    std::vector<std::uint32_t> path_{0};  // path_[i]: the state after the last word's first i symbols
    std::string previous_;
};

}  // namespace vantrel::restorer
