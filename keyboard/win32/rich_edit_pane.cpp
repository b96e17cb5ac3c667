#include "keyboard/win32/rich_edit_pane.h"

#include <richedit.h>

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

std::int32_t RichEditPane::SelectionStart() { return Selection(pane_).cpMin; }

std::int32_t RichEditPane::SelectionLength() {
    const CHARRANGE range = Selection(pane_);
    return range.cpMax - range.cpMin;
}

std::int32_t RichEditPane::TextLength() { return RichTextLength(pane_); }

void RichEditPane::Select(std::int32_t start, std::int32_t length) {
    ::SendMessageW(pane_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
}

void RichEditPane::Focus() { ::SetFocus(pane_); }

void RichEditPane::ReplaceSelection(std::wstring_view text) {
    const std::wstring terminated(text);
    ::SendMessageW(pane_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(terminated.c_str()));
}

void RichEditPane::InsertSnippet(int slotNumber) {
    HWND holder = holder_(slotNumber);
    if (holder == nullptr || pane_ == nullptr) return;
    ::SendMessageW(holder, EM_SETSEL, 0, RichTextLength(holder));
    ReplaceSelectionWithRtf(pane_, SelectionRtf(holder));
}

}  // namespace vantrel::win32
