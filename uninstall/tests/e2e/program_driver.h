// Driving a started program from outside as a person would: waiting for its window, clicking a
// button on it.
#pragma once

#include <windows.h>

#include "tools/remote/keyboard_remote.h"

namespace vantrel::testing {

// The program's visible top-level window of this class; nullptr when none comes in time or the
// program ends first.
HWND WaitForWindow(const remote::LaunchedProgram& program, const wchar_t* className, DWORD timeoutMs);

// Brings the window to the front and clicks the middle of one of its buttons.
bool ClickButton(HWND window, int buttonId);

}  // namespace vantrel::testing
