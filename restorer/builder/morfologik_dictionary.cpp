/*
 * Turns a dictionary's two files into entries in three steps. ParseInfo comes first, since the
 * separator and lemma encoding it finds are needed for decoding. CompactAutomaton checks the
 * header, splits the rest into a label table and arc bytes, and walks the arcs depth first,
 * handing over each accepted byte sequence. DecodeSequence splits such a sequence at the
 * separators and rebuilds the lemma from the form. States and arcs are plain byte offsets into
 * arcs_, with 0 meaning none, and data that fails a check is reported as a FormatError.
 */
#include "restorer/builder/morfologik_dictionary.h"

#include <algorithm>
#include <cstring>

namespace vantrel::restorer::morfologik {
namespace {

constexpr char kMagic[] = {'\\', 'f', 's', 'a'};
constexpr std::uint8_t kCompactVersion = 0xc6;
// Bits of an arc's first byte; its low five bits index the table of frequent labels, 0 meaning
// that the label follows in the next byte.
constexpr std::uint8_t kTargetNext = 0x80;  // the target state starts right after this state
// The arcs of a state lie one after another with no count stored, so this bit alone tells where a
// state ends.
constexpr std::uint8_t kLastArc = 0x40;
// Acceptance belongs to the arc, not to the state it leads to, so an accepted sequence may also be
// the start of longer ones.
constexpr std::uint8_t kFinalArc = 0x20;
constexpr std::uint8_t kLabelIndexMask = 0x1f;
// Flags of the header that the reader understands: flexible, stop bit, next bit; numbers.
constexpr std::uint16_t kNumbersFlag = 1 << 8;
constexpr std::uint16_t kKnownFlags = 0x0007 | kNumbersFlag;
// No word with its lemma and tags comes near this; a longer path is a damaged or cyclic file.
constexpr std::size_t kMaxSequence = 4096;

// Returns a view into the caller's text, which must outlive it; a blank line gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The match is exact, so any other spelling counts as false.
bool IsTrue(std::string_view value) { return value == "true" || value == "yes" || value == "on"; }

// A count written as 'A' + n.
std::size_t Count(char code) {
    // 'A' gives 0 and 'D' gives 3. The cast keeps bytes from 0x80 up positive where char is
    // signed, so the largest count is 255 - 65 = 190.
    const int count = static_cast<unsigned char>(code) - 'A';
    if (count < 0) throw FormatError("an encoded lemma holds a count below 'A'");
    return static_cast<std::size_t>(count);
}

}  // namespace

DictionaryInfo ParseInfo(std::string_view text) {
    DictionaryInfo info;
    bool separatorSeen = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without a line break has end equal to the size, and end + 1 would then
        // remove more than the view holds.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#' || line.front() == '!') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (key == "fsa.dict.separator") {
            // The value is already trimmed, so a space or tab as separator arrives empty and is
            // refused here.
            if (value.size() != 1) throw FormatError("the separator must be one character");
            info.separator = value.front();
            separatorSeen = true;
        } else if (key == "fsa.dict.encoding") {
            info.encoding = value;
        } else if (key == "fsa.dict.uses-prefixes") {
            info.usesPrefixes = IsTrue(value);
        } else if (key == "fsa.dict.uses-infixes") {
            info.usesInfixes = IsTrue(value);
        } else if (key == "fsa.dict.encoder") {
            // Later Morfologik versions name their encoders and count differently.
            throw FormatError("the dictionary names an encoder (fsa.dict.encoder); this reader knows the 1.x format");
        }
    }
    // The default '+' in DictionaryInfo is not relied on, as a wrong separator would split the
    // entries in the wrong places.
    if (!separatorSeen) throw FormatError("the .info file names no separator (fsa.dict.separator)");
    // A copy is put in capitals for comparing, so "utf-8" passes and the message can still show
    // the file's own spelling. A missing encoding is empty and is refused as well.
    std::string encoding = info.encoding;
    std::transform(encoding.begin(), encoding.end(), encoding.begin(), [](char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    if (encoding != "UTF-8" && encoding != "UTF8") {
        throw FormatError("the dictionary's encoding is \"" + info.encoding + "\"; this reader reads UTF-8");
    }
    return info;
}

// The header is four magic bytes, the version, two flag bytes, the label count, then the labels;
// the arcs fill the rest. With 3 labels the arcs start at byte 11 of the file, which becomes
// offset 0 of arcs_, the point all state offsets count from.
CompactAutomaton::CompactAutomaton(std::vector<std::uint8_t> file) {
    if (file.size() < 8 || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        throw FormatError("not an automaton file (no \\fsa at its start)");
    }
    if (file[4] != kCompactVersion) {
        throw FormatError("automaton version " + std::to_string(file[4]) + "; this reader knows the compact one (198)");
    }
    // The high byte comes first: 0x01 0x07 gives 0x0107, which is every known flag, numbers
    // included.
    const auto flags = static_cast<std::uint16_t>(file[5] << 8 | file[6]);
    if ((flags & ~kKnownFlags) != 0) throw FormatError("the automaton has flags this reader does not know");
    hasNumbers_ = (flags & kNumbersFlag) != 0;
    const std::size_t labelCount = file[7];
    if (8 + labelCount > file.size()) throw FormatError("the automaton's label table is cut short");
    labels_.assign(file.begin() + 8, file.begin() + 8 + static_cast<std::ptrdiff_t>(labelCount));
    arcs_.assign(file.begin() + 8 + static_cast<std::ptrdiff_t>(labelCount), file.end());
}

// Every read of arcs_ goes through here, so a damaged offset ends in a FormatError instead of a
// read outside the vector.
std::uint8_t CompactAutomaton::At(std::size_t at) const {
    if (at >= arcs_.size()) throw FormatError("the automaton points past its end");
    return arcs_[at];
}

// Seven bits a byte, lowest first, with the top bit saying that another byte follows: 0x85 0x01 is
// 5 + 1 * 128 = 133. Five bytes are the most it takes.
std::size_t CompactAutomaton::ReadNumber(std::size_t at) const {
    std::size_t value = 0;
    for (unsigned shift = 0;; shift += 7) {
        if (shift > 28) throw FormatError("a number of the automaton is too long");
        const std::uint8_t byte = At(at++);
        value |= static_cast<std::size_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) return value;
    }
}

std::size_t CompactAutomaton::SkipNumber(std::size_t at) const {
    while (At(at) & 0x80) ++at;
    return at + 1;
}

// With the numbers flag each state begins with a number the walk has no use for, and its arcs
// start after it.
std::size_t CompactAutomaton::FirstArc(std::size_t node) const { return hasNumbers_ ? SkipNumber(node) : node; }

bool CompactAutomaton::IsFinal(std::size_t arc) const { return (At(arc) & kFinalArc) != 0; }

bool CompactAutomaton::IsLast(std::size_t arc) const { return (At(arc) & kLastArc) != 0; }

// An arc is a flag byte, then a label byte if the index is 0, then the target's offset unless
// kTargetNext is set. So 0x83 is a complete arc of one byte, while 0x00 is followed by a label and
// a number.
std::size_t CompactAutomaton::SkipArc(std::size_t arc) const {
    const std::uint8_t flags = At(arc++);
    if ((flags & kLabelIndexMask) == 0) ++arc;
    if ((flags & kTargetNext) == 0) arc = SkipNumber(arc);
    return arc;
}

std::size_t CompactAutomaton::NextArc(std::size_t arc) const { return IsLast(arc) ? 0 : SkipArc(arc); }

std::uint8_t CompactAutomaton::Label(std::size_t arc) const {
    const std::size_t index = At(arc) & kLabelIndexMask;
    // Index 0 is taken as the sign for a label written out, so entry 0 of the table is never
    // looked up.
    if (index == 0) return At(arc + 1);
    if (index >= labels_.size()) throw FormatError("an arc names a label the table lacks");
    return labels_[index];
}

// With kTargetNext no offset is stored: the target starts where this state's last arc ends, so the
// remaining siblings are skipped to find it.
std::size_t CompactAutomaton::Target(std::size_t arc) const {
    if ((At(arc) & kTargetNext) != 0) {
        while (!IsLast(arc)) arc = SkipArc(arc);
        return SkipArc(arc);
    }
    return ReadNumber(arc + 1 + ((At(arc) & kLabelIndexMask) == 0 ? 1 : 0));
}

std::size_t CompactAutomaton::RootNode() const {
    // The state at offset 0 is a placeholder whose one arc leads to the root.
    return Target(FirstArc(0));
}

// A depth-first walk with its own stack instead of recursion. After the push_back below, sequence
// holds one byte for each arc in arcs, and both shrink together on the way back. For "ab" and "ac"
// it visits "ab", drops b, moves to its sibling c and visits "ac".
void CompactAutomaton::ForEachSequence(const std::function<void(std::string_view)>& visit) const {
    std::string sequence;
    // The arc being followed at each depth of the walk.
    std::vector<std::size_t> arcs;
    const std::size_t root = RootNode();
    if (root == 0) return;
    arcs.push_back(FirstArc(root));
    while (!arcs.empty()) {
        const std::size_t arc = arcs.back();
        sequence.push_back(static_cast<char>(Label(arc)));
        // Visiting comes before going deeper, so a word precedes its own extensions.
        if (IsFinal(arc)) visit(sequence);
        const std::size_t target = Target(arc);
        if (target != 0) {
            if (arcs.size() >= kMaxSequence) throw FormatError("the automaton has a path too long to be a word");
            arcs.push_back(FirstArc(target));
            continue;
        }
        // Back up to the nearest arc that has a sibling.
        while (!arcs.empty()) {
            sequence.pop_back();
            // Without a sibling this depth is finished: its arc is dropped, and the next round
            // removes the parent's byte.
            const std::size_t next = NextArc(arcs.back());
            if (next != 0) {
                arcs.back() = next;
                break;
            }
            arcs.pop_back();
        }
    }
}

// With '+' as separator and neither prefixes nor infixes, "psa+Cies+subst" has the form "psa"; 'C'
// cuts two bytes from its end and "ies" is added, giving the lemma "pies".
Entry DecodeSequence(std::string_view sequence, const DictionaryInfo& info) {
    const std::size_t formEnd = sequence.find(info.separator);
    if (formEnd == std::string_view::npos) throw FormatError("an entry without a separator");
    const std::string_view form = sequence.substr(0, formEnd);
    std::string_view encoded = sequence.substr(formEnd + 1);
    std::string_view tags;
    // Only the first separator after the lemma splits, so tags keep any later '+' between
    // alternatives. Without that separator the tags stay empty.
    if (const std::size_t lemmaEnd = encoded.find(info.separator); lemmaEnd != std::string_view::npos) {
        tags = encoded.substr(lemmaEnd + 1);
        encoded = encoded.substr(0, lemmaEnd);
    }
    // The lemma is the form with some bytes cut (at its start, inside it, at its end) and an
    // ending added; each cut is a count written as 'A' + n. Counts are of bytes, not letters.
    std::size_t keepFrom = 0, cutAt = 0, cutLength = 0;
    // Infixes win when both settings are on. Their three counts are where to cut, how much to cut
    // and how much to cut at the end; prefixes have two, for the start and the end.
    if (info.usesInfixes) {
        if (encoded.size() < 3) throw FormatError("an encoded lemma is cut short");
        cutAt = Count(encoded[0]);
        cutLength = Count(encoded[1]);
        encoded.remove_prefix(2);
    } else if (info.usesPrefixes) {
        if (encoded.size() < 2) throw FormatError("an encoded lemma is cut short");
        keepFrom = Count(encoded[0]);
        encoded.remove_prefix(1);
    } else if (encoded.empty()) {
        throw FormatError("an encoded lemma is cut short");
    }
    const std::size_t cutAtEnd = Count(encoded[0]);
    const std::string_view ending = encoded.substr(1);
    // The sizes are unsigned, so without this test the subtraction below could wrap round to a
    // huge length.
    if (keepFrom + cutAt + cutLength + cutAtEnd > form.size()) {
        throw FormatError("an encoded lemma cuts more than its form holds");
    }
    Entry entry;
    entry.form = form;
    entry.lemma.append(form.substr(0, cutAt));
    // keepFrom and the infix counts are never both set, so one expression serves all three
    // encodings. Infix codes "BCA" turn "abcd" into "a" + "d", and prefix codes "DA" turn
    // "niepisany" into "pisany".
    entry.lemma.append(form.substr(cutAt + cutLength + keepFrom, form.size() - cutAt - cutLength - keepFrom - cutAtEnd));
    entry.lemma.append(ending);
    entry.tags = tags;
    return entry;
}

}  // namespace vantrel::restorer::morfologik
