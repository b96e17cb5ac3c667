/*
 * Maps single UTF-16 units between Polish and plain letters and between cases, by fixed tables and
 * code ranges, without any locale. The string functions apply these mappings unit by unit, so the
 * result keeps its length and positions in it still match the source. Case is known for fewer
 * letters than IsWordLetter accepts; the rest pass through unchanged.
 */
#include "restorer/core/polish_letters.h"

namespace vantrel::restorer {
namespace {

// The two strings run in parallel: the letter at an index here folds to the one at the same index
// below. Both ź and ż have a z there, so folding cannot be undone.
constexpr std::u16string_view kPolish = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
constexpr std::u16string_view kPlain = u"acelnoszzACELNOSZZ";

}  // namespace

bool IsPolishLetter(char16_t c) { return kPolish.find(c) != std::u16string_view::npos; }

char16_t FoldLetter(char16_t c) {
    const auto at = kPolish.find(c);
    return at == std::u16string_view::npos ? c : kPlain[at];
}

// The order matters: sure endings in the lexicon pick a letter by its index here, so 2 for z means
// ż. The views point at literals and stay valid.
std::u16string_view LetterVariants(char16_t plain) {
    switch (plain) {
        case u'a': return u"aą";
        case u'c': return u"cć";
        case u'e': return u"eę";
        case u'l': return u"lł";
        case u'n': return u"nń";
        case u'o': return u"oó";
        case u's': return u"sś";
        case u'z': return u"zźż";
        case u'A': return u"AĄ";
        case u'C': return u"CĆ";
        case u'E': return u"EĘ";
        case u'L': return u"LŁ";
        case u'N': return u"NŃ";
        case u'O': return u"OÓ";
        case u'S': return u"SŚ";
        case u'Z': return u"ZŹŻ";
        default: return {};
    }
}

// The exceptions are signs lying among letters, such as × and ÷, the Greek question mark and the
// Cyrillic combining marks.
bool IsWordLetter(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
    if (c == 0xD7 || c == 0xF7) return false;
    return c <= 0x24F || (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) ||
           (c >= 0x400 && c <= 0x52F && !(c >= 0x482 && c <= 0x489));
}

// Latin-1 and Latin Extended-A pair their capitals with the small letters either as upper even /
// lower odd or, in two stretches, the other way round.
bool IsUpperLetter(char16_t c) {
    if (c >= u'A' && c <= u'Z') return true;
    if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
    // Here even codes are capitals, while from 0x139 and from 0x179 odd ones are: Ą is 0x104, Ł is
    // 0x141.
    if (c >= 0x100 && c <= 0x137) return c % 2 == 0;
    if (c >= 0x139 && c <= 0x148) return c % 2 == 1;
    if (c >= 0x14A && c <= 0x177) return c % 2 == 0;
    if (c == 0x178) return true;
    if (c >= 0x179 && c <= 0x17E) return c % 2 == 1;
    if (c >= 0x391 && c <= 0x3AB) return c != 0x3A2;
    if (c >= 0x400 && c <= 0x42F) return true;
    return false;
}

char16_t ToLowerLetter(char16_t c) {
    if (!IsUpperLetter(c)) return c;
    if (c <= u'Z' || (c >= 0xC0 && c <= 0xDE) || (c >= 0x391 && c <= 0x3AB) || (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    // Ÿ has its small letter back in Latin-1; adding 1 would give Ź instead.
    if (c == 0x178) return 0xFF;
    // The next code after İ is the dotless ı, so it is sent to a plain i.
    if (c == 0x130) return u'i';
    return static_cast<char16_t>(c + 1);
}

char16_t ToUpperLetter(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF) return 0x178;
    // The final sigma 0x3C2 is left as it is, because 0x20 below it no letter is assigned.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    if (c >= 0x100 && c <= 0x17E && c != 0x131 && c != 0x138 && c != 0x149) {
        const char16_t upper = static_cast<char16_t>(c - 1);
        // Both tests are needed: the code before Ź is the capital Ÿ, so without the second one Ź
        // would turn into Ÿ.
        if (IsUpperLetter(upper) && !IsUpperLetter(c)) return upper;
    }
    return c;
}

std::u16string Lower(std::u16string_view word) {
    std::u16string lower(word);
    for (auto& c : lower) c = ToLowerLetter(c);
    return lower;
}

std::u16string Folded(std::u16string_view text) {
    std::u16string folded(text);
    for (auto& c : folded) c = FoldLetter(c);
    return folded;
}

std::u16string FoldedLower(std::u16string_view word) {
    std::u16string folded(word);
    for (auto& c : folded) c = ToLowerLetter(FoldLetter(c));
    return folded;
}

// Letters past the end of `typed` keep the case of `spelling`. Typed LOdz with the spelling łódź
// gives ŁÓdź.
std::u16string InCaseOf(std::u16string_view typed, std::u16string_view spelling) {
    std::u16string cased(spelling);
    for (std::size_t i = 0; i < cased.size() && i < typed.size(); ++i) {
        cased[i] = IsUpperLetter(typed[i]) ? ToUpperLetter(cased[i]) : ToLowerLetter(cased[i]);
    }
    return cased;
}

bool ContainsPolishLetter(std::u16string_view word) {
    for (const char16_t c : word) {
        if (IsPolishLetter(c)) return true;
    }
    return false;
}

}  // namespace vantrel::restorer
