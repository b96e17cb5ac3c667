#pragma once

#include <windows.h>

namespace vantrel::win32 {

// The DPI a window is drawn at: its monitor's for a per-monitor aware program on a system
// that knows per-monitor DPI, otherwise the system's.
int WindowDpi(HWND hwnd);

// The system's DPI: that of the primary monitor.
int SystemDpi();

// The outer size of a top-level window with `style` and `exStyle` (and no menu) whose client
// area is `clientWidth` x `clientHeight`, with the frame and caption the system draws at `dpi`.
// Where the system cannot say for another DPI than its own, its own frame is used.
SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

}  // namespace vantrel::win32
