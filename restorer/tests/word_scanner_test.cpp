#include "restorer/core/word_scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::restorer {
namespace {

// Each word as "text" with "!" after it when it must not change, "^" before it when it starts a
// sentence and the punctuation before it, if any, in front.
std::string Describe(std::u16string_view text) {
    std::string out;
    for (const auto& word : ScanWords(text)) {
        if (!out.empty()) out += ' ';
        if (word.startsSentence) out += '^';
        if (word.punctuationBefore != 0) out += static_cast<char>(word.punctuationBefore);
        for (const char16_t c : text.substr(word.begin, word.end - word.begin))
            out += c < 0x80 ? static_cast<char>(c) : '#';
        if (!word.restorable) out += '!';
    }
    return out;
}

TEST(WordScannerTest, SplitsWordsAndMarksWhatMustNotChange) {
    struct Case {
        std::u16string text;
        std::string words;
    };
    for (const auto& c : std::vector<Case>{
             {u"Ala ma kota. Kot, (pies) i; mysz!", "^Ala ma kota ^Kot (pies (i ;mysz"},
             {u"biało-czerwony wejscia/wyjscia", "^bia#o czerwony wejscia wyjscia"},
             {u"LICZBA_CALKOWITA mp3 x2 Kennedy'ego", "^LICZBA CALKOWITA mp! x! Kennedy! ego!"},
             {u"wyrazenie1 LICZBA-CALKOWITA2 ext4 3zolw", "^wyrazenie LICZBA CALKOWITA ext! zolw!"},
             {u"pisz na jan@poczta.pl lub http://a.pl/b", "^pisz na jan! poczta! pl! lub http! a! pl! b!"},
             {u"plik.txt www.zolw /usr/lib ~/dom", "^plik! txt! www! zolw! usr! lib! dom!"},
             {u"koniec\fpoczatek", "^koniec ^poczatek"},
         }) {
        EXPECT_EQ(Describe(c.text), c.words) << std::string(c.text.begin(), c.text.end());
    }
}

}  // namespace
}  // namespace vantrel::restorer
