// Control identifiers of the keyboard window's children. Tools outside the program find the
// edit pane and the snippet holders by them.
#pragma once

namespace vantrel {

inline constexpr int kText1Id = 1001;           // the edit pane
inline constexpr int kText4Id = 1004;           // the focus trap
inline constexpr int kHolderIdBase = 2000;      // + slot number: T4 is 2004, T44 is 2044
inline constexpr int kKeyIdBase = 3000;         // + index in the key table

inline constexpr wchar_t kForm1ClassName[] = L"VantrelKeyboard";
inline constexpr wchar_t kForm1Title[] = L"Vantrel";

// Sent to a picture key: returns the bits of its visible faces (bit n for KeyFace n).
inline constexpr unsigned kMsgGetVisibleFaces = 0x8000 + 1;  // WM_APP + 1

}  // namespace vantrel
