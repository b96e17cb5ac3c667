/*
 * Starts a program, finds its windows by process and class, and reads their text through messages
 * that give up after a time limit. The waiting functions are polling loops over the single-shot
 * checks, with deadlines taken from NowMs. Readiness is judged from outside, by the text in the
 * snippet holders, so the watched program needs no special support. Nothing is cached between
 * calls: each search walks the top-level windows again.
 */
#include "tools/remote/keyboard_remote.h"

#include "keyboard/core/snippet_slots.h"
#include "keyboard/win32/control_ids.h"

namespace vantrel::remote {
namespace {

constexpr UINT kReadTimeoutMs = 2000;

// Carries the question into the EnumWindows callback and the answer back. It can live on the
// caller's stack because EnumWindows returns only after the last callback.
struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hwnd, &owner);
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    if (owner == search->processId && ::IsWindowVisible(hwnd) && lstrcmpW(name, search->className) == 0) {
        // Returning FALSE ends the enumeration, which is why the first match is the one kept.
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

LaunchedProgram::LaunchedProgram(const std::wstring& exe, const std::wstring& workingFolder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &info)) {
        // The process handle is kept open for the life of the object, which also keeps Windows
        // from giving the process id to another program meanwhile.
        process_.reset(info.hProcess);
        ::CloseHandle(info.hThread);
        processId_ = info.dwProcessId;
    }
}

LaunchedProgram::~LaunchedProgram() {
    if (Running()) {
        ::TerminateProcess(process_.get(), 1);
        ::WaitForSingleObject(process_.get(), 5000);
    }
}

bool LaunchedProgram::Running() const {
    return process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

// False also when the program was never started; the exit code is then left untouched.
bool LaunchedProgram::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const {
    if (!process_ || ::WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode != nullptr) ::GetExitCodeProcess(process_.get(), exitCode);
    return true;
}

HWND FindTopLevelWindow(DWORD processId, const wchar_t* className) {
    WindowSearch search{processId, className};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kReadTimeoutMs, &length))
        return {};
    // One character more for the closing zero that WM_GETTEXT writes. The count it returns leaves
    // the zero out, so the resize below cuts it off: for "a" the buffer is 2 long and the result
    // 1.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                               SMTO_ABORTIFHUNG, kReadTimeoutMs, &copied))
        return {};
    text.resize(copied);
    return text;
}

std::wstring ControlText(HWND parent, int controlId) {
    HWND control = ::GetDlgItem(parent, controlId);
    return control == nullptr ? std::wstring() : TextOf(control);
}

bool HoldersLoaded(HWND keyboardWindow) {
    // Last loaded first: while start-up runs, one read answers, and polling disturbs it little.
    const auto slots = SnippetSlots();
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        // A missing control or a timed-out read gives an empty text, which counts as not loaded
        // yet.
        if (ControlText(keyboardWindow, kHolderIdBase + slot->number) != std::wstring(1, slot->letter)) return false;
    }
    return true;
}

HWND WaitUntilReady(const LaunchedProgram& program, DWORD timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline && program.Running()) {
        HWND window = FindTopLevelWindow(program.Id(), kForm1ClassName);
        if (window != nullptr && HoldersLoaded(window)) return window;
        ::Sleep(1);
    }
    return nullptr;
}

HWND ShownMessageBox(DWORD processId) {
    HWND box = FindTopLevelWindow(processId, L"#32770");
    return box != nullptr && ::IsWindowVisible(box) ? box : nullptr;
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline) {
        if (HWND box = ShownMessageBox(processId)) return box;
        ::Sleep(10);
    }
    return nullptr;
}

std::wstring MessageBoxText(HWND box) {
    constexpr int kMessageTextId = 0xFFFF;  // the static control that holds a message box's text
    return ControlText(box, kMessageTextId);
}

double NowMs() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    // Converted to double before multiplying, so the product cannot overflow an integer:
    // 25,000,000 ticks at 10,000,000 a second give 2500 ms.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency);
}

std::wstring WindowsPathOf(const std::string& unixPath) {
    std::wstring path = L"Z:";
    // Going through unsigned char keeps bytes above 127 from turning negative and being
    // sign-extended.
    for (char c : unixPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return path;
}

}  // namespace vantrel::remote
