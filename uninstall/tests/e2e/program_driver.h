// Driving a started program from outside as a person would: waiting for its window, clicking a
// button on it; or as a script or deployment tool does: its arguments given, its output and exit
// code read.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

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

// How a program run for a test ended: its exit code; run by a script, what it wrote to its
// standard output and error (as written, UTF-8) and whether any window came into view while it
// ran; clicked, the text of the message box it showed on the way, if any (then dismissed).
struct ProgramRun {
    bool ended = false;
    DWORD exitCode = 0;
    std::string output;
    std::string error;
    bool windowShown = false;
    std::wstring message;
};
std::ostream& operator<<(std::ostream& out, const ProgramRun& run);

// As RunAndClick, but whatever the program ends with is for the test to judge.
ProgramRun RunClickAndRead(const std::wstring& exe, const std::wstring& workingFolder, const wchar_t* className,
                           int buttonId, DWORD timeoutMs);

// Runs `commandLine` (the program quoted, then its arguments) in `workingFolder` with its
// standard output and error going into pipes, as a deployment tool runs it, and waits for its
// end. Any top-level window that comes into view meanwhile, from any program, is noted.
ProgramRun RunCaptured(const std::wstring& commandLine, const std::wstring& workingFolder, DWORD timeoutMs);

// Runs `commandLine` as it runs when typed at a console: in this program's console (made for the
// run), its output not redirected. The program's exit code; `consoleText` gets what the console
// shows afterwards, its lines joined by "\n" with their trailing blanks cut.
ProgramRun RunAtAConsole(const std::wstring& commandLine, const std::wstring& workingFolder, DWORD timeoutMs,
                         std::wstring& consoleText);

// Runs `commandLine` as Explorer or the Run box starts a program: no console, no standard
// handles. The text of the message box it shows (then dismissed), and its exit code.
ProgramRun RunFromExplorer(const std::wstring& commandLine, const std::wstring& workingFolder, DWORD timeoutMs);

// A command line and how the program answers it, run as a script runs it.
struct UsageCase {
    std::wstring arguments;
    DWORD exitCode;
    bool usageOnOutput;  // /?: the usage on standard output; else refused on standard error
};

// Runs `program` (quoted) with each case's arguments: the exit code, the usage (whose first line
// is `usageLine`) where the case says, after "Unknown argument: " when refused; never a window.
void ExpectUsageAnswers(const std::wstring& program, const std::wstring& workingFolder, const std::string& usageLine,
                        const std::vector<UsageCase>& cases, DWORD timeoutMs);

// The visible top-level windows on the desktop now.
std::set<HWND> VisibleWindows();

}  // namespace vantrel::testing
