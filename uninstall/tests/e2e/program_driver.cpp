/*
 * Starts a program, acts on it from outside and gathers what it did into a ProgramRun for a test
 * to judge. The clicking functions wait for a window, click its button and then wait for the end.
 * The script-style one reads two pipes while it waits, and the console one reads the screen buffer
 * afterwards. Waits end at a deadline, so `ended` has to be looked at before the exit code means
 * anything. Console changes affect the whole test process, because a process has at most one
 * console.
 */
#include "uninstall/tests/e2e/program_driver.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tools/remote/synthetic_input.h"

namespace vantrel::testing {

// Looks about every 20 ms. The program is checked before each look, so one that dies at its start
// ends the wait early instead of using up the timeout.
HWND WaitForWindow(const remote::LaunchedProgram& program, const wchar_t* className, DWORD timeoutMs) {
    const double deadline = remote::NowMs() + timeoutMs;
    while (remote::NowMs() < deadline && program.Running()) {
        if (HWND window = remote::FindTopLevelWindow(program.Id(), className)) return window;
        ::Sleep(20);
    }
    return nullptr;
}

bool ClickButton(HWND window, int buttonId) {
    ::SetForegroundWindow(window);
    ::Sleep(200);  // the window comes to the front
    return remote::ClickMiddleOf(::GetDlgItem(window, buttonId));
}

void RunAndClick(const std::wstring& exe, const std::wstring& workingFolder, const wchar_t* className,
                 int buttonId, DWORD timeoutMs) {
    remote::LaunchedProgram program(exe, workingFolder);
    // The ASSERT macros return from this function only. The calling test runs on after a failure
    // here, and its own later checks may then fail as well.
    ASSERT_TRUE(program.Started()) << "error " << ::GetLastError();
    HWND window = WaitForWindow(program, className, timeoutMs);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ClickButton(window, buttonId));
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(timeoutMs, &exitCode)) << "the program ends by itself after the click";
    EXPECT_EQ(exitCode, 0u);
}

ProgramRun RunClickAndRead(const std::wstring& exe, const std::wstring& workingFolder, const wchar_t* className,
                           int buttonId, DWORD timeoutMs) {
    ProgramRun run;
    remote::LaunchedProgram program(exe, workingFolder);
    HWND window = program.Started() ? WaitForWindow(program, className, timeoutMs) : nullptr;
    // ADD_FAILURE with a plain return, because the ASSERT macros cannot be used in a function that
    // returns a value. The caller gets a run whose `ended` is false.
    if (window == nullptr || !ClickButton(window, buttonId)) {
        ADD_FAILURE() << "no window to click: error " << ::GetLastError();
        return run;
    }
    // A message box holds the program up until it is answered, so the same loop that waits for the
    // end also looks for boxes. OK is posted, not sent, so this thread does not wait for the other
    // program to handle it. If several boxes come, the text of the last one read is kept.
    for (const double deadline = remote::NowMs() + timeoutMs; !run.ended && remote::NowMs() < deadline;) {
        if (HWND box = remote::FindTopLevelWindow(program.Id(), L"#32770")) {
            run.message = remote::MessageBoxText(box);
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        run.ended = program.WaitForExit(20, &run.exitCode);
    }
    return run;
}

namespace {

// `lParam` carries the address of the set that VisibleWindows fills. Returning TRUE keeps the
// enumeration going; FALSE would stop it at this window.
BOOL CALLBACK NoteVisible(HWND hwnd, LPARAM lParam) {
    if (::IsWindowVisible(hwnd)) reinterpret_cast<std::set<HWND>*>(lParam)->insert(hwnd);
    return TRUE;
}

// Moves what waits in the pipe into `text`, without waiting for more.
void Drain(HANDLE pipe, std::string& text) {
    DWORD available = 0;
    // ReadFile on an empty pipe would block, so the waiting bytes are counted first and no more
    // than that is asked for. The peek fails once the pipe is empty and its write ends are closed,
    // which also ends the loop.
    while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!::ReadFile(pipe, chunk.data(), available, &read, nullptr) || read == 0) return;
        text.append(chunk.data(), read);
    }
}

// Both ends are created inheritable, then the read end is taken out of inheritance, so that the
// started program receives just the end it writes to. If the pipe cannot be made, both handles
// stay empty.
struct Pipe {
    win32::unique_handle read, write;
    Pipe() {
        SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
        HANDLE r = nullptr, w = nullptr;
        if (::CreatePipe(&r, &w, &inheritable, 1 << 16)) {
            read.reset(r);
            write.reset(w);
            ::SetHandleInformation(r, HANDLE_FLAG_INHERIT, 0);
        }
    }
};

}  // namespace

std::set<HWND> VisibleWindows() {
    std::set<HWND> windows;
    ::EnumWindows(&NoteVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Lets a run be streamed into a failed check's text. `message` is left out: it is a wide string,
// which a narrow stream does not take.
std::ostream& operator<<(std::ostream& out, const ProgramRun& run) {
    return out << "ended " << run.ended << ", exit code " << run.exitCode << ", window shown " << run.windowShown
               << "\n--- output:\n" << run.output << "--- error:\n" << run.error << "---";
}

ProgramRun RunCaptured(const std::wstring& commandLine, const std::wstring& workingFolder, DWORD timeoutMs) {
    ProgramRun run;
    Pipe output, error;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.write.get();
    startup.hStdError = error.write.get();
    PROCESS_INFORMATION started{};
    // Noted before the start, so that windows already on the desktop are not counted as shown
    // during the run.
    const std::set<HWND> before = VisibleWindows();
    // CreateProcessW may write into the command line it is given, so it gets a copy that can be
    // changed.
    std::wstring line = commandLine;
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, workingFolder.c_str(), &startup,
                          &started)) {
        ADD_FAILURE() << "could not start: error " << ::GetLastError();
        return run;
    }
    ::CloseHandle(started.hThread);
    const win32::unique_handle process(started.hProcess);
    // The started program has its own copies of the write ends by now. While this process kept its
    // own open, the pipes would not report their end when the program is gone.
    output.write.reset();
    error.write.reset();
    const double deadline = remote::NowMs() + timeoutMs;
    while (!run.ended && remote::NowMs() < deadline) {
        // The 20 ms wait paces the loop. The pipes are emptied on each turn because a program that
        // fills one (about 64 KB) blocks in its write and would not end.
        run.ended = ::WaitForSingleObject(process.get(), 20) == WAIT_OBJECT_0;
        for (HWND window : VisibleWindows())
            if (!before.count(window)) run.windowShown = true;
        Drain(output.read.get(), run.output);
        Drain(error.read.get(), run.error);
    }
    // After a timeout `exitCode` keeps its default of 0, which looks like success unless `ended`
    // is checked.
    if (run.ended) ::GetExitCodeProcess(process.get(), &run.exitCode);
    Drain(output.read.get(), run.output);
    Drain(error.read.get(), run.error);
    return run;
}

namespace {

std::wstring ConsoleText() {
    // CONOUT$ opens the console's active screen buffer even when this process's own standard
    // output is redirected.
    const win32::unique_hfile screen(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!screen || !::GetConsoleScreenBufferInfo(screen.get(), &info)) return L"(no console)";
    std::wstring text;
    // Goes down to the cursor's row and includes it: with the cursor in row 2, rows 0, 1 and 2 are
    // read and the text has three line ends.
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen.get(), line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read);
        // A failed read leaves `read` at 0, so the row becomes an empty line instead of a row of
        // blanks.
        line.resize(read);
        while (!line.empty() && line.back() == L' ') line.pop_back();
        text += line + L"\n";
    }
    return text;
}

}  // namespace

ProgramRun RunAtAConsole(const std::wstring& commandLine, const std::wstring& workingFolder, DWORD timeoutMs,
                         std::wstring& consoleText) {
    ProgramRun run;
    ::FreeConsole();
    // AllocConsole fails while a console is attached, which is why the old one is let go first.
    if (!::AllocConsole()) {
        ADD_FAILURE() << "no console: error " << ::GetLastError();
        return run;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::wstring line = commandLine;
    // Nothing redirected, nothing inherited: as a console's shell starts a program.
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, workingFolder.c_str(), &startup,
                         &started)) {
        ::CloseHandle(started.hThread);
        const win32::unique_handle process(started.hProcess);
        // One long wait is enough, since there is no pipe to empty. If it times out, the exit code
        // read next is STILL_ACTIVE (259).
        run.ended = ::WaitForSingleObject(process.get(), timeoutMs) == WAIT_OBJECT_0;
        ::GetExitCodeProcess(process.get(), &run.exitCode);
    } else {
        ADD_FAILURE() << "could not start: error " << ::GetLastError();
    }
    // Read before the console is let go, as its screen buffer can no longer be opened afterwards.
    consoleText = ConsoleText();
    ::FreeConsole();
    return run;
}

ProgramRun RunFromExplorer(const std::wstring& commandLine, const std::wstring& workingFolder, DWORD timeoutMs) {
    ProgramRun run;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;  // all of them none
    PROCESS_INFORMATION started{};
    std::wstring line = commandLine;
    ::FreeConsole();
    // DETACHED_PROCESS keeps a console program from receiving a console at its start. Handles are
    // not inherited either, so a message box is the way left for it to be heard here.
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                          workingFolder.c_str(), &startup, &started)) {
        ADD_FAILURE() << "could not start: error " << ::GetLastError();
        return run;
    }
    ::CloseHandle(started.hThread);
    const win32::unique_handle process(started.hProcess);
    for (const double deadline = remote::NowMs() + timeoutMs; !run.ended && remote::NowMs() < deadline;) {
        if (HWND box = remote::FindTopLevelWindow(started.dwProcessId, L"#32770")) {
            run.message = remote::MessageBoxText(box);
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        run.ended = ::WaitForSingleObject(process.get(), 20) == WAIT_OBJECT_0;
    }
    ::GetExitCodeProcess(process.get(), &run.exitCode);
    return run;
}

void ExpectUsageAnswers(const std::wstring& program, const std::wstring& workingFolder, const std::string& usageLine,
                        const std::vector<UsageCase>& cases, DWORD timeoutMs) {
    for (const UsageCase& c : cases) {
        // Narrows character by character, which is enough for the plain ASCII arguments of a
        // label.
        const std::string label(c.arguments.begin(), c.arguments.end());
        const ProgramRun run = RunCaptured(L"\"" + program + L"\" " + c.arguments, workingFolder, timeoutMs);
        // A case that does not end stops the remaining ones, while the EXPECT checks below let the
        // next case run.
        ASSERT_TRUE(run.ended) << label << run;
        EXPECT_EQ(run.exitCode, c.exitCode) << label << run;
        EXPECT_FALSE(run.windowShown) << label << run;
        // The usage line may stand anywhere in the chosen stream, so a refusal can come before it:
        // `/?` is looked up in the output, `/everything` in the error text.
        EXPECT_NE((c.usageOnOutput ? run.output : run.error).find(usageLine), std::string::npos) << label << run;
        if (!c.usageOnOutput) {
            EXPECT_TRUE(run.error.starts_with("Unknown argument: ")) << label << run;
        }
    }
}

}  // namespace vantrel::testing
