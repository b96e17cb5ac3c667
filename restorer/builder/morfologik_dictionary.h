// Reading a Morfologik dictionary (a .dict automaton with its .info) into its entries: each
// inflected form with its lemma and grammatical tags.
//
// Read here rather than through Morfologik's own Java classes: the format is small and fixed
// (the compact automaton "CFSA2" and three ways of encoding the lemma), a reader of our own
// needs no Java runtime on the build machine, and it writes the 4.6 million entries of the
// Polish dictionary in about a second where a JVM takes several to start and dump them.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::restorer::morfologik {

// A file that is not a dictionary this reader knows, or one whose data contradicts itself.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the .info file says the sequences of the automaton are laid out.
struct DictionaryInfo {
    char separator = '+';
    std::string encoding;        // fsa.dict.encoding; only UTF-8 is read
    bool usesPrefixes = false;   // the lemma may drop letters at the form's start
    bool usesInfixes = false;    // ... or inside it
};

// The .info file's text (key=value lines, # comments).
DictionaryInfo ParseInfo(std::string_view text);

// The compact automaton of a .dict file: every byte sequence it accepts, in order.
class CompactAutomaton {
public:
    explicit CompactAutomaton(std::vector<std::uint8_t> file);

    // Calls `visit` with each accepted sequence; a sequence's bytes live only for the call.
    void ForEachSequence(const std::function<void(std::string_view)>& visit) const;

private:
    std::size_t RootNode() const;
    std::size_t FirstArc(std::size_t node) const;
    std::size_t NextArc(std::size_t arc) const;  // 0 after a state's last arc
    std::uint8_t Label(std::size_t arc) const;
    bool IsFinal(std::size_t arc) const;
    bool IsLast(std::size_t arc) const;
    std::size_t Target(std::size_t arc) const;  // 0 for an arc into no state
    std::size_t SkipArc(std::size_t arc) const;
    std::size_t ReadNumber(std::size_t at) const;
    std::size_t SkipNumber(std::size_t at) const;
    std::uint8_t At(std::size_t at) const;

    std::vector<std::uint8_t> arcs_;
    std::vector<std::uint8_t> labels_;
    bool hasNumbers_ = false;
};

struct Entry {
    std::string form;   // UTF-8
    std::string lemma;  // UTF-8
    std::string tags;   // as written, alternatives joined by '+'
};

// One sequence of the automaton, "form SEP encoded-lemma SEP tags", decoded.
Entry DecodeSequence(std::string_view sequence, const DictionaryInfo& info);

}  // namespace vantrel::restorer::morfologik
