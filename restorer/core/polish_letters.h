// The nine Polish letter pairs and the little case knowledge the restorer needs. Letters are
// UTF-16 code units: every letter the restorer reads or writes lies in the BMP.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::restorer {

// Whether `c` is one of ą ć ę ł ń ó ś ź ż or their capitals.
bool IsPolishLetter(char16_t c);

// The plain letter a Polish letter is typed as without diacritics (ż -> z, Ł -> L); any other
// character unchanged.
char16_t FoldLetter(char16_t c);

// The letters that `plain` may stand for, `plain` first (z -> z ź ż, L -> L Ł); just `plain`
// for a letter without Polish variants.
std::u16string_view LetterVariants(char16_t plain);

// Whether `c` belongs to a word: Latin, Greek and Cyrillic letters.
bool IsWordLetter(char16_t c);

bool IsUpperLetter(char16_t c);
char16_t ToLowerLetter(char16_t c);
char16_t ToUpperLetter(char16_t c);

// Polish letters folded, case kept: text as typed without them.
std::u16string Folded(std::u16string_view text);
// Lower case, Polish letters folded.
std::u16string FoldedLower(std::u16string_view word);
std::u16string Lower(std::u16string_view word);

// `spelling` in the case pattern of `typed`, letter by letter.
std::u16string InCaseOf(std::u16string_view typed, std::u16string_view spelling);

bool ContainsPolishLetter(std::u16string_view word);

}  // namespace vantrel::restorer
