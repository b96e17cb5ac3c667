#pragma once

#include <windows.h>

namespace vantrel::win32 {

// The DPI a window is drawn at: its monitor's for a per-monitor aware program on a system
// that knows per-monitor DPI, otherwise the system's.
int WindowDpi(HWND hwnd);

// The system's DPI: that of the primary monitor.
int SystemDpi();

}  // namespace vantrel::win32
