// Control identifiers of the keyboard window's children. Tools outside the program find the
// edit pane and the snippet holders by them.
#pragma once

namespace vantrel {

inline constexpr int kText1Id = 1001;           // the edit pane
inline constexpr int kText4Id = 1004;           // the focus trap
inline constexpr int kHolderIdBase = 2000;      // + slot number: T4 is 2004, T44 is 2044
inline constexpr int kKeySurfaceId = 3000;      // the picture keyboard

inline constexpr wchar_t kForm1ClassName[] = L"VantrelKeyboard";
inline constexpr wchar_t kForm1Title[] = L"Vantrel";

// Sent to the picture keyboard with a key's index in the key table: returns the bits of the
// key's visible faces (bit n for KeyFace n).
inline constexpr unsigned kMsgGetVisibleFaces = 0x8000 + 1;  // WM_APP + 1
// Posted to the picture keyboard with a key's index: press and release it as a left click does.
inline constexpr unsigned kMsgClickKey = 0x8000 + 2;
// Sent to the keyboard window (and to the start-up benchmark's floor program) with a point of
// start-up (kStartupTicksLaunched, or 1 + a StartupPoint): the low 32 bits of the
// performance counter when it was reached, 0 before. For measuring start-up from outside.
inline constexpr unsigned kMsgGetStartupTicks = 0x8000 + 3;
inline constexpr int kStartupTicksLaunched = 0;  // the first line of the program's main function

}  // namespace vantrel
