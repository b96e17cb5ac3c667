// Control identifiers and names of the uninstall window, by which tools outside the program
// find it and its controls.
#pragma once

namespace vantrel {

inline constexpr int kCmdDeleteId = 1;
inline constexpr int kTxtDirId = 2;
inline constexpr int kLblStatusId = 3;

inline constexpr wchar_t kUninstallClassName[] = L"VantrelUninstall";
inline constexpr wchar_t kCmdDeleteCaption[] = L"Uninstall Vantrel";

}  // namespace vantrel
