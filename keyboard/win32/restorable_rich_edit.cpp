#include "keyboard/win32/restorable_rich_edit.h"

#include <richedit.h>

#include <algorithm>

#include "keyboard/core/rtf_letters.h"
#include "keyboard/win32/rich_edit.h"
#include "keyboard/win32/rich_edit_pane.h"

namespace vantrel::win32 {
namespace {

void Select(HWND pane, std::size_t begin, std::size_t end) {
    CHARRANGE range{static_cast<LONG>(begin), static_cast<LONG>(end)};
    ::SendMessageW(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// Whether the selection's characters and paragraphs all have the formatting of its first
// character: what the control reports as the same across the selection is all it reports for
// that one character.
bool SelectionFormattedAlike(HWND pane, std::size_t begin, std::size_t end) {
    CHARFORMAT2W character{};
    character.cbSize = sizeof(character);
    PARAFORMAT2 paragraph{};
    paragraph.cbSize = sizeof(paragraph);
    Select(pane, begin, begin + 1);
    ::SendMessageW(pane, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&character));
    ::SendMessageW(pane, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
    const DWORD characterMask = character.dwMask, paragraphMask = paragraph.dwMask;
    Select(pane, begin, end);
    ::SendMessageW(pane, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&character));
    ::SendMessageW(pane, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
    return (character.dwMask & characterMask) == characterMask && (paragraph.dwMask & paragraphMask) == paragraphMask;
}

}  // namespace

std::u16string RestorableRichEdit::Text(std::size_t begin, std::size_t end) {
    if (pane_ == nullptr || end <= begin) return {};
    std::wstring text(end - begin + 1, L'\0');
    TEXTRANGEW range{{static_cast<LONG>(begin), static_cast<LONG>(end)}, text.data()};
    const auto copied = ::SendMessageW(pane_, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
    return std::u16string(text.begin(), text.end());
}

std::size_t RestorableRichEdit::TextLength() {
    return pane_ == nullptr ? 0 : static_cast<std::size_t>(std::max(RichTextLength(pane_), 0));
}

std::pair<std::size_t, std::size_t> RestorableRichEdit::Selection() {
    CHARRANGE range{};
    if (pane_ != nullptr) ::SendMessageW(pane_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return {static_cast<std::size_t>(range.cpMin), static_cast<std::size_t>(range.cpMax)};
}

void RestorableRichEdit::ChangeLetters(const std::vector<restorer::LetterChange>& changes) {
    if (pane_ == nullptr || changes.empty()) return;
    const auto [first, last] = std::minmax_element(changes.begin(), changes.end(), [](const auto& a, const auto& b) {
        return a.position < b.position;
    });
    const std::size_t begin = first->position, end = last->position + 1;
    const auto [selectionBegin, selectionEnd] = Selection();
    POINT scrolled{};
    ::SendMessageW(pane_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
    ::SendMessageW(pane_, WM_SETREDRAW, FALSE, 0);

    std::u16string text = Text(begin, end);
    std::vector<restorer::LetterChange> inStretch = changes;
    for (auto& change : inStretch) change.position -= begin;
    if (SelectionFormattedAlike(pane_, begin, end)) {
        // One formatting throughout: the text typed over the stretch takes it, and plain text
        // goes in faster than rich text.
        for (const auto& change : inStretch) text[change.position] = change.letter;
        const std::wstring replacement(text.begin(), text.end());
        ::SendMessageW(pane_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
    } else if (const auto changed = WithLettersChanged(SelectionRtf(pane_), text, inStretch)) {
        ReplaceSelectionWithRtf(pane_, *changed);
    } else {
        // Written in a way the stretch's rich text does not show plainly: letter by letter, each
        // taking the formatting of the letter it replaces.
        for (const auto& change : changes) {
            Select(pane_, change.position, change.position + 1);
            const wchar_t letter[] = {static_cast<wchar_t>(change.letter), L'\0'};
            ::SendMessageW(pane_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(letter));
        }
    }

    Select(pane_, selectionBegin, selectionEnd);
    ::SendMessageW(pane_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
    ::SendMessageW(pane_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(pane_, nullptr, TRUE);
}

void RestorableRichEdit::TakeBackLastStep(std::size_t caret) {
    if (pane_ == nullptr) return;
    ::SendMessageW(pane_, EM_UNDO, 0, 0);
    Select(pane_, caret, caret);
}

}  // namespace vantrel::win32
