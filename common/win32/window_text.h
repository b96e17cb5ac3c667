#pragma once

#include <windows.h>

#include <string>

namespace vantrel::win32 {

// A window's or a control's text, in this process. (Another process's controls answer only
// WM_GETTEXT: see tools/remote.)
std::wstring WindowText(HWND hwnd);

}  // namespace vantrel::win32
