#include "restorer/core/word_scanner.h"

#include "restorer/core/polish_letters.h"

namespace vantrel::restorer {
namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' || c == 0xA0 ||
           c == 0x2028 || c == 0x2029 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Letters followed by digits make a word from this length on.
constexpr std::size_t kNumberedWordLength = 4;

bool IsApostrophe(char16_t c) { return c == u'\'' || c == 0x2019; }

// The punctuation that tells what may follow it; brackets all count as one.
char16_t PunctuationMark(char16_t c) {
    switch (c) {
        case u',':
        case u';':
        case u':': return c;
        case u'(':
        case u')':
        case u'[':
        case u']': return u'(';
        default: return 0;
    }
}

bool EndsSentence(char16_t c) { return c == u'.' || c == u'!' || c == u'?' || c == u'\f' || c == 0x2026; }

// A chunk (a run of characters without spaces) that names a place rather than says something.
bool IsAddressLike(std::u16string_view chunk) {
    const std::size_t at = chunk.find(u'@');
    if (at != std::u16string_view::npos && at > 0 && at + 1 < chunk.size()) return true;
    // A path; a slash between two words (wejścia/wyjścia, i/lub) is no path.
    if (chunk.find(u"://") != std::u16string_view::npos || chunk.find(u'\\') != std::u16string_view::npos ||
        chunk.front() == u'/' || chunk.substr(0, 2) == u"~/" || chunk.substr(0, 2) == u"./" ||
        chunk.substr(0, 3) == u"../")
        return true;
    if (chunk.size() >= 4 && (chunk.substr(0, 4) == u"www." || chunk.substr(0, 4) == u"WWW.")) return true;
    // A dot between letters joins the parts of a file or host name (plik.txt, gazeta.pl).
    for (std::size_t i = 1; i + 1 < chunk.size(); ++i) {
        if (chunk[i] == u'.' && IsWordLetter(chunk[i - 1]) && IsWordLetter(chunk[i + 1])) return true;
    }
    return false;
}

// Whether the character beside a run of letters glues it into something that is not a word. An
// underscore does not: placeholders such as LICZBA_CAŁKOWITA are Polish words, and so are the
// numbered ones (wyrażenie1, łańcuch2) when the word before the digits is long enough not to be
// a name like mp3, ext4 or utf8.
bool Glues(std::u16string_view text, std::size_t at, std::size_t letterSide, std::size_t runLength) {
    const char16_t c = text[at];
    if (IsDigit(c)) return at < letterSide || runLength < kNumberedWordLength;
    // An apostrophe between letters: a foreign name with a Polish ending, or an elision.
    if (IsApostrophe(c)) {
        const std::size_t far = at + at - letterSide;
        return far < text.size() && IsWordLetter(text[far]);
    }
    return false;
}

}  // namespace

std::vector<ScannedWord> ScanWords(std::u16string_view text) {
    std::vector<ScannedWord> words;
    bool sentenceEnded = true;
    char16_t punctuation = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSpace(text[i])) {
            sentenceEnded = sentenceEnded || text[i] == u'\f';
            ++i;
            continue;
        }
        std::size_t chunkEnd = i;
        while (chunkEnd < text.size() && !IsSpace(text[chunkEnd])) ++chunkEnd;
        const bool address = IsAddressLike(text.substr(i, chunkEnd - i));
        std::size_t j = i;
        while (j < chunkEnd) {
            if (!IsWordLetter(text[j])) {
                // The dots and colons of an address end no sentence.
                if (!address) {
                    sentenceEnded = sentenceEnded || EndsSentence(text[j]);
                    if (const char16_t mark = PunctuationMark(text[j]); mark != 0) punctuation = mark;
                }
                ++j;
                continue;
            }
            ScannedWord word;
            word.begin = j;
            while (j < chunkEnd && IsWordLetter(text[j])) ++j;
            word.end = j;
            const std::size_t length = word.end - word.begin;
            word.restorable = !address && !(word.begin > i && Glues(text, word.begin - 1, word.begin, length)) &&
                              !(word.end < chunkEnd && Glues(text, word.end, word.end - 1, length));
            word.startsSentence = sentenceEnded;
            word.punctuationBefore = sentenceEnded ? 0 : punctuation;
            sentenceEnded = false;
            punctuation = 0;
            words.push_back(word);
        }
        i = chunkEnd;
    }
    return words;
}

}  // namespace vantrel::restorer
