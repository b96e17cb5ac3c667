#include "keyboard/win32/rich_edit_pane.h"

#include <richedit.h>

#include <algorithm>
#include <string>

#include "keyboard/win32/rich_edit.h"

namespace vantrel::win32 {
namespace {

CHARRANGE Selection(HWND richEdit) {
    CHARRANGE range{};
    ::SendMessageW(richEdit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

}  // namespace

std::int32_t RichTextLength(HWND richEdit) {
    GETTEXTLENGTHEX how{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<std::int32_t>(::SendMessageW(richEdit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0));
}

std::int32_t RichEditPane::SelectionStart() { return pane_ == nullptr ? 0 : Selection(pane_).cpMin; }

std::int32_t RichEditPane::SelectionLength() {
    if (pane_ == nullptr) return 0;
    const CHARRANGE range = Selection(pane_);
    return range.cpMax - range.cpMin;
}

std::int32_t RichEditPane::TextLength() { return pane_ == nullptr ? 0 : std::max(RichTextLength(pane_), 0); }

void RichEditPane::Select(std::int32_t start, std::int32_t length) {
    ::SendMessageW(pane_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
}

void RichEditPane::Focus() { ::SetFocus(pane_); }

void RichEditPane::ReplaceSelection(std::wstring_view text) {
    if (pane_ == nullptr) return;
    const std::wstring terminated(text);
    ::SendMessageW(pane_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(terminated.c_str()));
    // Typed, as the real keyboard types: each character reaches the listener the same way.
    if (listener_ != nullptr)
        for (const wchar_t c : text) listener_->OnPaneCharacter(c);
}

void RichEditPane::InsertSnippet(int slotNumber) {
    HWND holder = holder_(slotNumber);
    if (holder == nullptr || pane_ == nullptr) return;
    ::SendMessageW(holder, EM_SETSEL, 0, RichTextLength(holder));
    ReplaceSelectionWithRtf(pane_, SelectionRtf(holder));
}

std::u16string RichEditPane::Text(std::int32_t begin, std::int32_t end) {
    if (pane_ == nullptr || end <= begin) return {};
    return TextInRange(pane_, static_cast<std::size_t>(begin), static_cast<std::size_t>(end));
}

}  // namespace vantrel::win32
