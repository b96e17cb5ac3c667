// The edit pane's context menu: a word's other forms when it has any, the usual editing
// commands, and restoring Polish letters.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vantrel::win32 {

enum PaneCommand : int {
    kPaneNone = 0,
    kPaneCut = 1,
    kPaneCopy,
    kPanePaste,
    kPaneSelectAll,
    kPaneRestore,
    kPaneAsYouType,
    kPaneFirstForm = 100,  // + the form's index
};

inline constexpr wchar_t kCutItem[] = L"Cu&t";
inline constexpr wchar_t kCopyItem[] = L"&Copy";
inline constexpr wchar_t kPasteItem[] = L"&Paste";
inline constexpr wchar_t kSelectAllItem[] = L"Select &all";
inline constexpr wchar_t kRestoreItem[] = L"&Restore Polish letters";
inline constexpr wchar_t kAsYouTypeItem[] = L"Polish letters as &you type";

// A menu offers no more forms than this, most likely first.
inline constexpr std::size_t kMostFormsOffered = 8;

struct PaneMenuState {
    std::vector<std::wstring> forms;
    bool hasSelection = false;
    bool canPaste = false;
    bool restoringUsable = true;
    bool asYouType = false;
};

// Shows the menu at `screen` and waits for the person's choice: the command, kPaneNone for none.
int ShowPaneMenu(HWND owner, POINT screen, const PaneMenuState& state);

}  // namespace vantrel::win32
