// The edit pane as the keyboard's core reaches it: the key handlers type into it, the copy keys
// select it, and restoring reads its text and changes letters in it. The window implements it
// over its rich-text control; tests implement it in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/restorer.h"

namespace vantrel {

// Positions are characters counted from 0, a paragraph end counting one, as selections count
// them. Every change the pane makes, other than a character it types, reaches the window as the
// one "pane changed" signal; every character it types, from the real keyboard or from
// ReplaceSelection, as a character typed.
class EditPane {
public:
    virtual std::int32_t SelectionStart() = 0;
    virtual std::int32_t SelectionLength() = 0;
    virtual std::int32_t TextLength() = 0;
    virtual void Select(std::int32_t start, std::int32_t length) = 0;
    virtual void Focus() = 0;
    // Replaces the selection with plain text, typed as the keyboard types it.
    virtual void ReplaceSelection(std::wstring_view text) = 0;
    // Replaces the selection with the whole content of a snippet holder, as rich text.
    virtual void InsertSnippet(int slotNumber) = 0;

    // The characters in [begin, end).
    virtual std::u16string Text(std::int32_t begin, std::int32_t end) = 0;
    // Changes these letters in one step that one undo takes back, keeping each character's
    // formatting, the selection and what is in view; a restored letter never changes the text's
    // length. False when the pane changed nothing.
    virtual bool ChangeLetters(const std::vector<restorer::LetterChange>& changes) = 0;
    // Takes back the pane's last step, then puts the caret at `caret`.
    virtual void TakeBackLastStep(std::int32_t caret) = 0;

protected:
    ~EditPane() = default;
};

}  // namespace vantrel
