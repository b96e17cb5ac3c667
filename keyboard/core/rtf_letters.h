// Letters changed inside a rich-text (RTF) document without touching anything else: the edit
// pane restores Polish letters by streaming a stretch of its text out as RTF and back in, one
// step that one undo takes back, with every character keeping its formatting.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/restorer.h"

namespace vantrel {

// `rtf` is what a rich-text control streams out for a stretch of its text, `text` that stretch's
// characters as the control counts them (a paragraph end is one character), `changes` letters
// at positions in `text`. The document with those letters changed; nothing when a position
// cannot be found in the document as the plain letter `text` has there.
std::optional<std::string> WithLettersChanged(std::string_view rtf, std::u16string_view text,
                                              const std::vector<restorer::LetterChange>& changes);

}  // namespace vantrel
