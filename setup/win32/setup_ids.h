// The setup window's class, caption and control identifiers: tests and tools outside the
// program find the window and its controls by them.
#pragma once

namespace vantrel::setup {

inline constexpr wchar_t kSetupClassName[] = L"VantrelSetup";
inline constexpr wchar_t kSetupCaption[] = L"   Vantrel Quick Setup";
inline constexpr wchar_t kCommand1Caption[] = L"Run Quick Setup";

inline constexpr int kCommand1Id = 1;
inline constexpr int kPicture1Id = 2;
inline constexpr int kPicture2Id = 3;
inline constexpr int kTxtSrcId = 4;
inline constexpr int kTxtDestId = 5;
inline constexpr int kText1Id = 6;

// The program's exit codes.
inline constexpr int kExitInstalled = 0;   // also: closed before the install began; /? shown
inline constexpr int kExitFailed = 1;       // with a window; a quiet install ends with the error's number
inline constexpr int kExitStopped = 2;     // closed while the install ran

}  // namespace vantrel::setup
