// Driving a started program from outside as a person would: waiting for its window, clicking a
// button on it.
#pragma once

#include <windows.h>

#include <string>

#include "tools/remote/keyboard_remote.h"

namespace vantrel::testing {

// The program's visible top-level window of this class; nullptr when none comes in time or the
// program ends first.
HWND WaitForWindow(const remote::LaunchedProgram& program, const wchar_t* className, DWORD timeoutMs);

// Brings the window to the front and clicks the middle of one of its buttons.
bool ClickButton(HWND window, int buttonId);

// Starts a one-button program in `workingFolder`, clicks its button once its window shows, and
// expects it to end by itself with exit code 0. Reports failures to the running test.
void RunAndClick(const std::wstring& exe, const std::wstring& workingFolder, const wchar_t* className,
                 int buttonId, DWORD timeoutMs);

}  // namespace vantrel::testing
