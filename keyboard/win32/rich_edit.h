// The rich-text edit control: its library, and the few operations the keyboard window needs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/win32/handles.h"
#include "common/win32/window_text.h"
#include "keyboard/core/snippet_report.h"

namespace vantrel::win32 {

// Msftedit.dll, or riched20.dll where it is missing. Loaded once and kept for the life of the
// process: unloading it would pull the window procedure from under controls still alive.
class RichEditLibrary {
public:
    static const RichEditLibrary& Get();
    bool Loaded() const { return static_cast<bool>(module_); }
    const wchar_t* ClassName() const { return className_; }

private:
    RichEditLibrary();
    unique_hmodule module_;
    const wchar_t* className_ = L"";
};

// Sets the font that text typed into the control gets, in twentieths of a point.
void SetDefaultFont(HWND richEdit, const wchar_t* faceName, int twips);

// Replaces the control's content with the RTF document in `path`. Nothing when it loaded; the
// problem otherwise, and the control is then left empty.
std::optional<SnippetProblem> LoadRtfFile(HWND richEdit, const std::wstring& path, std::wstring& systemText);

// The characters in [begin, end), a paragraph end as "\r".
std::u16string TextInRange(HWND richEdit, std::size_t begin, std::size_t end);

// The selection's content as rich text, and rich text put in place of the selection: the
// selection's formatting travels with it.
std::string SelectionRtf(HWND richEdit);
void ReplaceSelectionWithRtf(HWND richEdit, std::string_view rtf);

}  // namespace vantrel::win32
