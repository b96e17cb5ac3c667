#include "keyboard/core/rtf_letters.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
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
// information, the number or bullet shown before a paragraph (it is no character of the text),
// a picture's data, and every optional destination ({\*\...}).
bool IsDestination(std::string_view word) {
    static constexpr std::string_view kDestinations[] = {
        "fonttbl",   "colortbl",     "stylesheet", "info",      "pict",    "object", "shppict", "nonshppict",
        "listtable", "listoverridetable", "rsidtbl", "generator", "header", "footer", "footnote", "fldinst",
        "themedata", "latentstyles", "pntext",     "listtext",  "pn",      "pntxta", "pntxtb",
    };
    return std::find(std::begin(kDestinations), std::end(kDestinations), word) != std::end(kDestinations);
}

// Groups that the text holds as one character: a picture or another embedded object.
bool IsEmbedded(std::string_view word) { return word == "pict" || word == "object" || word == "shppict"; }

// Reads through a document, keeping count of the text's characters and checking those it can
// against the text the control reported, so that a document it misreads is refused rather than
// changed in the wrong places.
class RtfReader {
public:
    RtfReader(std::string_view rtf, std::u16string_view text) : rtf_(rtf), text_(text) {}

    // Moves to the next character of the text that the document writes as itself; false at the
    // document's end or where the document and the text part. Characters written otherwise
    // (escapes, control words) are counted on the way.
    bool NextPlain() {
        while (!lost_ && at_ < rtf_.size()) {
            const char c = rtf_[at_];
            if (c == '{') {
                groups_.push_back(Group{UnicodeSkip(), Skipping(), Skipping(), true});
                ++at_;
            } else if (c == '}') {
                if (!groups_.empty()) groups_.pop_back();
                ++at_;
                // The document ends with its outermost group; whatever follows (a control's
                // closing NUL) is no text.
                if (groups_.empty()) return false;
            } else if (c == '\r' || c == '\n') {
                ++at_;
            } else if (c == '\\') {
                ReadControl();
            } else if (Skipping()) {
                ++at_;
            } else {
                Unfirst();
                if (static_cast<unsigned char>(c) > 0x7F) {  // a byte of the code page
                    Count(std::nullopt);
                    ++at_;
                    continue;
                }
                // A control writes a letter that its font's code page lacks as the nearest one it
                // has (ą as a): only a character the text has in ASCII must be the same.
                if (counted_ >= text_.size() || (text_[counted_] < 0x80 && text_[counted_] != static_cast<char16_t>(c)))
                    lost_ = true;
                return !lost_;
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
    // Whether the document has been read to its end in step with the text.
    bool InStep() const { return !lost_ && counted_ == text_.size(); }

private:
    struct Group {
        int unicodeSkip = 1;
        bool outerSkipping = false;  // inside a group that is no text
        bool skipping = false;       // this group is no text, or inside one
        bool first = true;           // nothing but {\* read in it yet
    };

    bool Skipping() const { return !groups_.empty() && groups_.back().skipping; }
    void Unfirst() {
        if (!groups_.empty()) groups_.back().first = false;
    }

    // One character of the text written otherwise than as itself; `character` when the document
    // says which.
    void Count(std::optional<char16_t> character) {
        if (Skipping()) return;
        if (counted_ >= text_.size() || (character && text_[counted_] != *character)) lost_ = true;
        ++counted_;
    }

    // Reads the control at the backslash.
    void ReadControl() {
        ++at_;  // the backslash
        if (at_ >= rtf_.size()) return;
        const char symbol = rtf_[at_];
        if (!std::isalpha(static_cast<unsigned char>(symbol))) {
            ++at_;
            if (symbol == '*') {
                if (!groups_.empty()) groups_.back().skipping = true;
                return;
            }
            Unfirst();
            switch (symbol) {
                case '\'': at_ = std::min(at_ + 2, rtf_.size()); return Count(std::nullopt);
                case '\\':
                case '{':
                case '}': return Count(static_cast<char16_t>(symbol));
                case '~': return Count(u'\u00A0');
                case '_':
                case '-': return Count(std::nullopt);
                default: return;
            }
        }
        const std::size_t wordStart = at_;
        while (at_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[at_]))) ++at_;
        const std::string_view word = rtf_.substr(wordStart, at_ - wordStart);
        const std::size_t numberStart = at_;
        if (at_ < rtf_.size() && rtf_[at_] == '-') ++at_;
        while (at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[at_]))) ++at_;
        const bool hasNumber = at_ > numberStart && rtf_[at_ - 1] != '-';
        const long number =
            hasNumber ? std::strtol(std::string(rtf_.substr(numberStart, at_ - numberStart)).c_str(), nullptr, 10) : 0;
        if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;  // the delimiter

        if (!groups_.empty() && groups_.back().first) {
            Group& group = groups_.back();
            group.first = false;
            if (IsEmbedded(word) && !group.outerSkipping) {
                // One character, whatever the text shows for it.
                if (counted_ >= text_.size()) lost_ = true;
                ++counted_;
            }
            if (IsDestination(word)) group.skipping = true;
        }
        if (word == "uc" && hasNumber && !groups_.empty()) groups_.back().unicodeSkip = static_cast<int>(number);
        if (word == "bin" && hasNumber) {
            at_ = std::min(at_ + static_cast<std::size_t>(std::max(0L, number)), rtf_.size());
            return;
        }
        if (word == "u" && hasNumber) {
            // Numbers above 32767 are written negative.
            Count(static_cast<char16_t>(number < 0 ? number + 65536 : number));
            SkipFallback(UnicodeSkip());
            return;
        }
        if (IsCharacterWord(word)) Count(std::nullopt);
    }

    // The characters a reader that knows \u skips after one: plain characters, or escapes.
    void SkipFallback(int count) {
        for (int i = 0; i < count && at_ < rtf_.size(); ++i) {
            if (rtf_[at_] == '\\' && at_ + 1 < rtf_.size() && rtf_[at_ + 1] == '\'') at_ = std::min(at_ + 4, rtf_.size());
            else if (rtf_[at_] == '{' || rtf_[at_] == '}' || rtf_[at_] == '\\') break;
            else ++at_;
        }
    }

    std::string_view rtf_;
    std::u16string_view text_;
    std::size_t at_ = 0;
    std::size_t counted_ = 0;
    bool lost_ = false;
    std::vector<Group> groups_;
};

}  // namespace

std::optional<std::string> WithLettersChanged(std::string_view rtf, std::u16string_view text,
                                              const std::vector<restorer::LetterChange>& changes) {
    std::vector<restorer::LetterChange> ordered = changes;
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    auto change = ordered.begin();
    RtfReader reader(rtf, text);
    std::string result;
    result.reserve(rtf.size() * 4);
    std::size_t copied = 0;
    // Every plain character is written as a \u escape of the text's own character, not only the
    // changed letters: a letter that the control wrote as the nearest of its code page is put
    // back, and a reader that takes each switch between plain and escaped characters as an
    // insertion of its own (Wine's does) makes one for the whole stretch, not thousands.
    while (reader.NextPlain()) {
        const std::size_t position = reader.Position(), offset = reader.Offset();
        if (change != ordered.end() && change->position < position) return std::nullopt;  // not plain
        const char c = rtf[offset];
        char16_t written = text[position];
        if (change != ordered.end() && change->position == position) {
            if (written != static_cast<char16_t>(c)) return std::nullopt;
            written = change->letter;
            ++change;
        }
        result.append(rtf.substr(copied, offset - copied));
        // The space ends the number, so that whatever follows (a digit, a space) is read as the
        // fallback: the character a reader that does not know \u reads instead.
        // Numbers above 32767 are written negative.
        result += "\\u" + std::to_string(static_cast<std::int16_t>(written)) + ' ';
        const int skip = reader.UnicodeSkip();
        if (skip > 0) result += c + std::string(static_cast<std::size_t>(skip - 1), '?');
        reader.TakePlain();
        copied = offset + 1;
    }
    if (change != ordered.end() || !reader.InStep()) return std::nullopt;
    result.append(rtf.substr(copied));
    return result;
}

}  // namespace vantrel
