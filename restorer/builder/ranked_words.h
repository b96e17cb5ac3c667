// The ranked word list cleaned of spellings typed without Polish letters.
#pragma once

#include <string>
#include <vector>

namespace vantrel::restorer {

// `ranked` (most frequent first) without the words that have no Polish letter while a word of the
// same plain spelling with Polish letters ranks far higher: a list counted from text typed by
// people, some without Polish letters, ranks "sie" 273rd beside "się" 3rd, "juz" and "wiec" beside
// "już" and "więc". A plain word seen at least a twentieth as often as its lettered form is a word
// of its own ("ze" 58th beside "że" 5th) and stays.
std::vector<std::u16string> WithoutPlainTypedWords(std::vector<std::u16string> ranked);

}  // namespace vantrel::restorer
