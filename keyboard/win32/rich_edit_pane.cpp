#include "keyboard/win32/rich_edit_pane.h"

#include <richedit.h>

#include <cstring>
#include <string>

namespace vantrel::win32 {
namespace {

CHARRANGE Selection(HWND richEdit) {
    CHARRANGE range{};
    ::SendMessageW(richEdit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

DWORD CALLBACK AppendBytes(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* taken) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
    *taken = count;
    return 0;
}

struct ByteReader {
    const std::string* bytes;
    std::size_t offset = 0;
};

DWORD CALLBACK ReadBytes(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* reader = reinterpret_cast<ByteReader*>(cookie);
    const std::size_t count = std::min(reader->bytes->size() - reader->offset, static_cast<std::size_t>(wanted));
    std::memcpy(buffer, reader->bytes->data() + reader->offset, count);
    reader->offset += count;
    *given = static_cast<LONG>(count);
    return 0;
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
    std::string rtf;
    EDITSTREAM out{};
    out.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    out.pfnCallback = &AppendBytes;
    ::SendMessageW(holder, EM_STREAMOUT, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&out));

    ByteReader reader{&rtf};
    EDITSTREAM in{};
    in.dwCookie = reinterpret_cast<DWORD_PTR>(&reader);
    in.pfnCallback = &ReadBytes;
    ::SendMessageW(pane_, EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&in));
}

}  // namespace vantrel::win32
