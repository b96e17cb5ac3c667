/*
 * Builds the smallest automaton for a sorted word list while keeping open only the path of the
 * last word added. Adding a word first closes the part of that path it does not share, from the
 * end backwards, swapping each closed state for an equal registered one, and then spells the rest
 * with new states. Finishing closes the whole path and numbers the arcs. States refer to each
 * other by index, and freed indexes are used again.
 */
#include "restorer/builder/word_automaton.h"

#include <deque>
#include <stdexcept>

#include "restorer/core/lexicon_format.h"

namespace vantrel::restorer {

std::uint32_t WordAutomaton::NewState() {
    // May grow states_, so a reference into it does not survive this call; Add indexes again
    // afterwards.
    if (!freeStates_.empty()) {
        const std::uint32_t state = freeStates_.back();
        freeStates_.pop_back();
        states_[state] = State{};
        return state;
    }
    states_.emplace_back();
    return static_cast<std::uint32_t>(states_.size() - 1);
}

std::uint32_t WordAutomaton::Merge(std::uint32_t state) {
    const State& s = states_[state];
    // Targets are merged before their parents, and arcs stand in ascending order, so equal bytes
    // mean that the same word endings follow.
    std::string signature(1, s.final ? '\1' : '\0');
    for (const Arc& arc : s.arcs) {
        signature.push_back(static_cast<char>(arc.symbol));
        signature.append(reinterpret_cast<const char*>(&arc.target), sizeof arc.target);
    }
    const auto [found, inserted] = registered_.emplace(std::move(signature), state);
    if (inserted) return state;
    states_[state] = State{};
    freeStates_.push_back(state);
    return found->second;
}

void WordAutomaton::MergePathFrom(std::size_t depth) {
    // The state at `depth` stays open, since the next word branches there: "abd" after "abc"
    // shares 2 symbols and closes only the state after "abc".
    while (path_.size() > depth + 1) {
        const std::uint32_t merged = Merge(path_.back());
        path_.pop_back();
        // The open path runs through the newest arc, the last one.
        states_[path_.back()].arcs.back().target = merged;
    }
}

void WordAutomaton::Add(std::string_view word) {
    if (!previous_.empty() && word <= previous_) throw std::invalid_argument("words out of order");
    std::size_t common = 0;
    while (common < word.size() && common < previous_.size() && word[common] == previous_[common]) ++common;
    MergePathFrom(common);
    for (std::size_t i = common; i < word.size(); ++i) {
        const std::uint32_t next = NewState();
        states_[path_.back()].arcs.push_back({static_cast<std::uint8_t>(word[i]), next});
        path_.push_back(next);
    }
    states_[path_.back()].final = true;
    previous_.assign(word);
}

WordAutomaton::Layout WordAutomaton::Finish() {
    MergePathFrom(0);
    Layout layout;
    layout.transitions.push_back(0);
    // Breadth first from the start: the states a walk meets first lie together.
    std::vector<std::uint32_t> firstTransition(states_.size(), UINT32_MAX);
    std::deque<std::uint32_t> queue{0};
    std::vector<std::uint32_t> order;
    firstTransition[0] = 0;
    std::uint32_t nextFree = 1;
    while (!queue.empty()) {
        const std::uint32_t state = queue.front();
        queue.pop_front();
        order.push_back(state);
        const auto& arcs = states_[state].arcs;
        // A state's arcs take consecutive places: with 2 arcs the start gets 1 and 2, and the next
        // state with arcs begins at 3. 0 means no arcs.
        firstTransition[state] = arcs.empty() ? 0 : nextFree;
        nextFree += static_cast<std::uint32_t>(arcs.size());
        for (const Arc& arc : arcs) {
            if (firstTransition[arc.target] == UINT32_MAX) {
                firstTransition[arc.target] = 0;  // queued
                queue.push_back(arc.target);
            }
        }
    }
    if (nextFree > format::kMaxTransitions) throw std::length_error("too many transitions for the lexicon format");
    // A second pass, since targets get their places only during the walk; the same order makes the
    // places agree.
    for (const std::uint32_t state : order) {
        const auto& arcs = states_[state].arcs;
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            std::uint32_t transition = arcs[i].symbol | (firstTransition[arcs[i].target] << format::kTargetShift);
            if (states_[arcs[i].target].final) transition |= format::kFinal;
            if (i + 1 == arcs.size()) transition |= format::kLastTransition;
            layout.transitions.push_back(transition);
        }
    }
    layout.root = firstTransition[0];
    layout.states = order.size();
    return layout;
}

}  // namespace vantrel::restorer
