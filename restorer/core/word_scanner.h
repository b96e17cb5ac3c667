// Splits text into the words the restorer looks at. A word is a run of letters; a hyphen or any
// other punctuation ends it. Some runs of letters are words that must not change: parts of a
// web or e-mail address, a path or a file name, letters after digits or before them in a short
// name (3zolw, mp3, ext4), and letters on either side of an apostrophe (Kennedy'ego). A longer
// word before digits is a numbered placeholder and does change (wyrazenie1).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vantrel::restorer {

struct ScannedWord {
    std::size_t begin = 0;  // UTF-16 offsets in the text
    std::size_t end = 0;
    bool restorable = true;
    // The text between the word before and this one ends a sentence (. ! ? or a page break), or
    // there is no word before.
    bool startsSentence = false;
    // The last punctuation mark between the word before and this one: a comma, semicolon, colon
    // or bracket ('(' for all brackets), or 0 for none.
    char16_t punctuationBefore = 0;
};

std::vector<ScannedWord> ScanWords(std::u16string_view text);

}  // namespace vantrel::restorer
