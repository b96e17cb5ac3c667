// Looking at a running keyboard program from another process, as a person's tools would:
// finding its window, reading its controls' text, waiting for its start-up to finish.
#pragma once

#include <windows.h>

#include <string>

#include "common/win32/handles.h"

namespace vantrel::remote {

// A program started for a test or a measurement; ended when this goes, if still running.
class LaunchedProgram {
public:
    // Starts `exe` in `workingFolder`. Check Started().
    LaunchedProgram(const std::wstring& exe, const std::wstring& workingFolder);
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;
    ~LaunchedProgram();

    bool Started() const { return static_cast<bool>(process_); }
    DWORD Id() const { return processId_; }
    HANDLE Process() const { return process_.get(); }
    bool Running() const;
    // Waits for the program to end; its exit code, or nothing on time-out.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;

private:
    win32::unique_handle process_;
    DWORD processId_ = 0;
};

// The first visible top-level window of the process with this class; nullptr when none.
HWND FindTopLevelWindow(DWORD processId, const wchar_t* className);

// A control's text, read with WM_GETTEXT (the only text message marshalled across processes).
std::wstring ControlText(HWND parent, int controlId);
std::wstring TextOf(HWND window);

// Every snippet holder of the keyboard window holds its letter.
bool HoldersLoaded(HWND keyboardWindow);

// Waits until the process shows its keyboard window and every holder holds its letter; the
// window, or nullptr when the time runs out or the program ends first.
HWND WaitUntilReady(const LaunchedProgram& program, DWORD timeoutMs);

// A message box of the process, once it is shown: a box is made before its text is filled in,
// and a slow machine (an emulated one) can be looked at in between.
HWND ShownMessageBox(DWORD processId);
// Waits for a shown message box of the process; nullptr when none comes in time.
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs);
std::wstring MessageBoxText(HWND box);

// Milliseconds from a monotonic clock of fine resolution.
double NowMs();

// "/work/main/build/bin/Keyboard.exe" -> "Z:\work\main\build\bin\Keyboard.exe" under Wine.
std::wstring WindowsPathOf(const std::string& unixPath);

}  // namespace vantrel::remote
