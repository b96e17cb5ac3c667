#include "keyboard/win32/pane_menu.h"

#include <algorithm>

#include "common/win32/handles.h"

namespace vantrel::win32 {
namespace {

UINT Enabled(bool enabled) { return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED); }

}  // namespace

int ShowPaneMenu(HWND owner, POINT screen, const PaneMenuState& state) {
    const unique_hmenu menu(::CreatePopupMenu());
    if (!menu) return kPaneNone;
    HMENU m = menu.get();
    const std::size_t forms = std::min(state.forms.size(), kMostFormsOffered);
    for (std::size_t i = 0; i < forms; ++i)
        ::AppendMenuW(m, MF_STRING, kPaneFirstForm + static_cast<UINT_PTR>(i), state.forms[i].c_str());
    if (forms > 0) ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(m, Enabled(state.hasSelection), kPaneCut, kCutItem);
    ::AppendMenuW(m, Enabled(state.hasSelection), kPaneCopy, kCopyItem);
    ::AppendMenuW(m, Enabled(state.canPaste), kPanePaste, kPasteItem);
    ::AppendMenuW(m, MF_STRING, kPaneSelectAll, kSelectAllItem);
    ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(m, Enabled(state.restoringUsable), kPaneRestore, kRestoreItem);
    ::AppendMenuW(m, Enabled(state.restoringUsable) | (state.asYouType ? MF_CHECKED : MF_UNCHECKED), kPaneAsYouType,
                  kAsYouTypeItem);
    if (forms > 0) ::SetMenuDefaultItem(m, kPaneFirstForm, FALSE);
    return static_cast<int>(::TrackPopupMenuEx(m, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y,
                                               owner, nullptr));
}

}  // namespace vantrel::win32
