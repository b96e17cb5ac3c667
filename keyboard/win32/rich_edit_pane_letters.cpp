// Letters changed in the pane in one step that one undo takes back, each character keeping its
// formatting.
#include <richedit.h>

#include <algorithm>
#include <optional>
#include <string>

#include "keyboard/core/rtf_letters.h"
#include "keyboard/win32/rich_edit.h"
#include "keyboard/win32/rich_edit_pane.h"

namespace vantrel::win32 {
namespace {

void SelectRange(HWND richEdit, std::size_t begin, std::size_t end) {
    CHARRANGE range{static_cast<LONG>(begin), static_cast<LONG>(end)};
    ::SendMessageW(richEdit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// Whether the selection's characters and paragraphs all have the formatting of its first
// character: what the control reports as the same across the selection is all it reports for
// that one character.
bool SelectionFormattedAlike(HWND pane, std::size_t begin, std::size_t end) {
    CHARFORMAT2W character{};
    character.cbSize = sizeof(character);
    PARAFORMAT2 paragraph{};
    paragraph.cbSize = sizeof(paragraph);
    SelectRange(pane, begin, begin + 1);
    ::SendMessageW(pane, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&character));
    ::SendMessageW(pane, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
    const DWORD characterMask = character.dwMask, paragraphMask = paragraph.dwMask;
    SelectRange(pane, begin, end);
    ::SendMessageW(pane, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&character));
    ::SendMessageW(pane, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
    return (character.dwMask & characterMask) == characterMask && (paragraph.dwMask & paragraphMask) == paragraphMask;
}

}  // namespace

bool RichEditPane::ChangeLetters(const std::vector<restorer::LetterChange>& changes) {
    if (pane_ == nullptr || changes.empty()) return false;
    const auto [first, last] = std::minmax_element(changes.begin(), changes.end(), [](const auto& a, const auto& b) {
        return a.position < b.position;
    });
    const std::size_t begin = first->position, end = last->position + 1;
    const auto selectionBegin = static_cast<std::size_t>(SelectionStart());
    const std::size_t selectionEnd = selectionBegin + static_cast<std::size_t>(SelectionLength());
    POINT scrolled{};
    ::SendMessageW(pane_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
    ::SendMessageW(pane_, WM_SETREDRAW, FALSE, 0);

    std::u16string text = TextInRange(pane_, begin, end);
    std::vector<restorer::LetterChange> inStretch = changes;
    for (auto& change : inStretch) change.position -= begin;
    bool changed = false;
    if (SelectionFormattedAlike(pane_, begin, end)) {
        // One formatting throughout: the text typed over the stretch takes it, and plain text
        // goes in faster than rich text.
        for (const auto& change : inStretch) text[change.position] = change.letter;
        const std::wstring replacement(text.begin(), text.end());
        ::SendMessageW(pane_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
        changed = true;
    } else if (const auto changedRtf = WithLettersChanged(SelectionRtf(pane_), text, inStretch)) {
        // Else its own rich text with the letters changed. Where that cannot be read in step
        // with the text, nothing is changed: never a letter in the wrong place, never one step
        // per letter.
        SelectRange(pane_, begin, end);
        ReplaceSelectionWithRtf(pane_, *changedRtf);
        changed = true;
    }

    SelectRange(pane_, selectionBegin, selectionEnd);
    ::SendMessageW(pane_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
    ::SendMessageW(pane_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(pane_, nullptr, TRUE);
    return changed;
}

void RichEditPane::TakeBackLastStep(std::int32_t caret) {
    if (pane_ == nullptr) return;
    ::SendMessageW(pane_, EM_UNDO, 0, 0);
    SelectRange(pane_, static_cast<std::size_t>(caret), static_cast<std::size_t>(caret));
}

}  // namespace vantrel::win32
