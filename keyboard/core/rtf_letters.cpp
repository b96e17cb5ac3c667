#include "keyboard/core/rtf_letters.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vantrel {
namespace {

// Control words that stand for one character of the text.
bool IsCharacterWord(std::string_view word) {
    static constexpr std::string_view kCharacters[] = {
        "par",    "line",      "tab",       "emdash",    "endash",  "emspace", "enspace", "qmspace", "bullet",
        "lquote", "rquote",    "ldblquote", "rdblquote", "cell",    "row",     "sect",    "page",    "column",
        "zwj",    "zwnj",      "ltrmark",   "rtlmark",
    };
    return std::find(std::begin(kCharacters), std::end(kCharacters), word) != std::end(kCharacters);
}

// Groups whose content is not text: the font and colour tables, the style sheet, the document's
// information and every optional destination ({\*\...}).
bool IsDestination(std::string_view word) {
    static constexpr std::string_view kDestinations[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "listtable", "listoverridetable",
        "rsidtbl", "generator", "header", "footer", "footnote", "fldinst", "themedata", "latentstyles",
    };
    return std::find(std::begin(kDestinations), std::end(kDestinations), word) != std::end(kDestinations);
}

// Reads through a document, keeping count of the text's characters.
class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

    // Moves to the next character of the text that the document writes as itself; false at the
    // document's end. Characters written otherwise (escapes, control words) are counted on the way.
    bool NextPlain() {
        while (at_ < rtf_.size()) {
            const char c = rtf_[at_];
            if (c == '{') {
                groups_.push_back(Group{UnicodeSkip(), false});
                ++at_;
            } else if (c == '}') {
                if (!groups_.empty()) groups_.pop_back();
                ++at_;
            } else if (c == '\r' || c == '\n') {
                ++at_;
            } else if (c == '\\') {
                counted_ += ReadControl(!Skipping());
            } else if (Skipping()) {
                ++at_;
            } else {
                return true;
            }
        }
        return false;
    }
    // Past the plain character NextPlain stopped at.
    void TakePlain() {
        ++counted_;
        ++at_;
    }
    // The text position of the character NextPlain stopped at, or of the next one.
    std::size_t Position() const { return counted_; }

    std::size_t Offset() const { return at_; }
    // How many fallback characters follow a \u escape here.
    int UnicodeSkip() const { return groups_.empty() ? 1 : groups_.back().unicodeSkip; }

private:
    struct Group {
        int unicodeSkip = 1;
        bool destination = false;
    };

    bool Skipping() const {
        return std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.destination; });
    }

    // Reads the control at the backslash; the number of text characters it stands for.
    std::size_t ReadControl(bool counting) {
        const bool groupStart = at_ >= 1 && rtf_[at_ - 1] == '{';
        ++at_;  // the backslash
        if (at_ >= rtf_.size()) return 0;
        const char symbol = rtf_[at_];
        if (!std::isalpha(static_cast<unsigned char>(symbol))) {
            ++at_;
            if (symbol == '\'') {
                at_ = std::min(at_ + 2, rtf_.size());
                return 1;
            }
            if (symbol == '*') {
                if (!groups_.empty()) groups_.back().destination = true;
                return 0;
            }
            // \\ \{ \} \~ \_ \- stand for a character each.
            return (symbol == '\\' || symbol == '{' || symbol == '}' || symbol == '~' || symbol == '_' ||
                    symbol == '-')
                       ? 1
                       : 0;
        }
        const std::size_t wordStart = at_;
        while (at_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[at_]))) ++at_;
        const std::string_view word = rtf_.substr(wordStart, at_ - wordStart);
        const std::size_t numberStart = at_;
        if (at_ < rtf_.size() && rtf_[at_] == '-') ++at_;
        while (at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[at_]))) ++at_;
        const bool hasNumber = at_ > numberStart;
        const long number = hasNumber ? std::strtol(std::string(rtf_.substr(numberStart, at_ - numberStart)).c_str(),
                                                    nullptr, 10)
                                      : 0;
        if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;  // the delimiter

        if (groupStart && IsDestination(word) && !groups_.empty()) groups_.back().destination = true;
        if (word == "uc" && hasNumber && !groups_.empty()) groups_.back().unicodeSkip = static_cast<int>(number);
        if (word == "bin" && hasNumber) {
            at_ = std::min(at_ + static_cast<std::size_t>(std::max(0L, number)), rtf_.size());
            return 0;
        }
        if (word == "u" && hasNumber) {
            SkipFallback(UnicodeSkip());
            return counting ? 1 : 0;
        }
        return counting && IsCharacterWord(word) ? 1 : 0;
    }

    // The characters a reader that knows \u skips after one: plain characters, or escapes.
    void SkipFallback(int count) {
        for (int i = 0; i < count && at_ < rtf_.size(); ++i) {
            if (rtf_[at_] == '\\' && at_ + 1 < rtf_.size() && rtf_[at_ + 1] == '\'') at_ = std::min(at_ + 4, rtf_.size());
            else if (rtf_[at_] == '{' || rtf_[at_] == '}') break;
            else ++at_;
        }
    }

    std::string_view rtf_;
    std::size_t at_ = 0;
    std::size_t counted_ = 0;
    std::vector<Group> groups_;
};

}  // namespace

std::optional<std::string> WithLettersChanged(std::string_view rtf, std::u16string_view text,
                                              const std::vector<restorer::LetterChange>& changes) {
    std::vector<restorer::LetterChange> ordered = changes;
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    auto change = ordered.begin();
    RtfReader reader(rtf);
    std::string result;
    result.reserve(rtf.size() * 4);
    std::size_t copied = 0;
    // Every plain character of the text is written as a \u escape, not only the changed letters: a
    // reader that takes each switch between plain and escaped characters as an insertion of its
    // own (Wine's does) would otherwise make thousands of them for a long text.
    while (reader.NextPlain()) {
        const std::size_t position = reader.Position(), offset = reader.Offset();
        if (change != ordered.end() && change->position < position) return std::nullopt;  // not plain
        const char c = rtf[offset];
        if (static_cast<unsigned char>(c) > 0x7F) {  // a byte of the code page: left as it is
            if (change != ordered.end() && change->position == position) return std::nullopt;
            reader.TakePlain();
            continue;
        }
        char16_t written = static_cast<char16_t>(c);
        if (change != ordered.end() && change->position == position) {
            if (position >= text.size() || text[position] != written) return std::nullopt;
            written = change->letter;
            ++change;
        }
        result.append(rtf.substr(copied, offset - copied));
        result += "\\u" + std::to_string(static_cast<int>(written));
        // A reader that does not know \u reads the plain character instead.
        const int skip = reader.UnicodeSkip();
        if (skip == 0) result += ' ';
        else result += c + std::string(static_cast<std::size_t>(skip - 1), '?');
        reader.TakePlain();
        copied = offset + 1;
    }
    if (change != ordered.end()) return std::nullopt;
    result.append(rtf.substr(copied));
    return result;
}

}  // namespace vantrel
