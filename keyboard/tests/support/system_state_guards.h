// Owners for the parts of the system a test changes: each puts back what it found when it goes,
// so that a test that fails half-way leaves the next one the system it expects.
#pragma once

#include <windows.h>

#include <array>
#include <string>

namespace vantrel::testing {

// Runs the calling thread's waiting messages for about `rounds` x 10 ms: synthesised input
// arrives through the system's queue a little after the call that made it.
inline void RunWaitingMessages(int rounds = 10) {
    for (int i = 0; i <= rounds; ++i) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (i < rounds) ::Sleep(10);
    }
}

// The process's working folder.
class WorkingFolderGuard {
public:
    WorkingFolderGuard() {
        const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
        saved_.resize(length);
        saved_.resize(::GetCurrentDirectoryW(length, saved_.data()));
    }
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;
    ~WorkingFolderGuard() { ::SetCurrentDirectoryW(saved_.c_str()); }

private:
    std::wstring saved_;
};

// The calling thread's keyboard state, for tests that write it with SetKeyboardState. That
// state is the thread's own; key events change the system's, which CapsLockGuard puts back.
class KeyboardStateGuard {
public:
    KeyboardStateGuard() { ::GetKeyboardState(saved_.data()); }
    KeyboardStateGuard(const KeyboardStateGuard&) = delete;
    KeyboardStateGuard& operator=(const KeyboardStateGuard&) = delete;
    ~KeyboardStateGuard() { ::SetKeyboardState(saved_.data()); }

private:
    std::array<BYTE, 256> saved_{};
};

// Caps Lock, for tests that toggle it with key events, whose effect outlives the test: in the
// thread's state for the tests that follow in the process, and on Windows for the whole
// desktop. Put back with a press of Caps Lock, which needs a window of the calling thread to
// have the keyboard focus, as it has while such a test runs.
class CapsLockGuard {
public:
    CapsLockGuard() : wasOn_(IsOn()) {}
    CapsLockGuard(const CapsLockGuard&) = delete;
    CapsLockGuard& operator=(const CapsLockGuard&) = delete;
    ~CapsLockGuard() {
        RunWaitingMessages();  // the test's own key events first
        if (IsOn() == wasOn_) return;
        INPUT press[2] = {};
        for (INPUT& input : press) {
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = VK_CAPITAL;
            input.ki.wScan = 0x3A;
        }
        press[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, press, sizeof(INPUT));
        for (int i = 0; i < 50 && IsOn() != wasOn_; ++i) RunWaitingMessages(1);
    }

    bool WasOn() const { return wasOn_; }
    // As the calling thread's key state has it.
    static bool IsOn() { return (::GetKeyState(VK_CAPITAL) & 1) != 0; }

private:
    bool wasOn_;
};

// The frame metrics of every window (border, caption), which last as long as the Wine server.
class NonClientMetricsGuard {
public:
    NonClientMetricsGuard() {
        saved_.cbSize = sizeof(saved_);
        ok_ = ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0) != FALSE;
    }
    NonClientMetricsGuard(const NonClientMetricsGuard&) = delete;
    NonClientMetricsGuard& operator=(const NonClientMetricsGuard&) = delete;
    ~NonClientMetricsGuard() {
        if (ok_) ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0);
    }

    // The metrics found; Set fails when they could not be read, and so could not be put back.
    const NONCLIENTMETRICSW& Original() const { return saved_; }
    bool Set(NONCLIENTMETRICSW metrics) const {
        return ok_ && ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) != FALSE;
    }

private:
    NONCLIENTMETRICSW saved_{};
    bool ok_ = false;
};

// The primary monitor's work area, the part of the screen that windows open on.
class WorkAreaGuard {
public:
    WorkAreaGuard() { ok_ = ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &saved_, 0) != FALSE; }
    WorkAreaGuard(const WorkAreaGuard&) = delete;
    WorkAreaGuard& operator=(const WorkAreaGuard&) = delete;
    ~WorkAreaGuard() {
        if (ok_) ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved_, 0);
    }

    bool Set(RECT area) const { return ok_ && ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0) != FALSE; }

private:
    RECT saved_{};
    bool ok_ = false;
};

}  // namespace vantrel::testing
