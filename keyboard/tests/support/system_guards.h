// Guards that put back what a test changed on the whole system, also when the test fails.
#pragma once

#include <windows.h>

#include <string>

namespace vantrel::testing {

// Puts Caps Lock back as it was: for the system (the lock key's toggle) and for the calling
// thread's own keyboard state.
class CapsLockGuard {
public:
    CapsLockGuard() : wasOn_(IsOn()) {}
    CapsLockGuard(const CapsLockGuard&) = delete;
    CapsLockGuard& operator=(const CapsLockGuard&) = delete;
    ~CapsLockGuard() {
        if ((::GetAsyncKeyState(VK_CAPITAL) & 0x8000) != 0) ::keybd_event(VK_CAPITAL, 0x3A, KEYEVENTF_KEYUP, 0);
        if (IsOn() != wasOn_) {
            ::keybd_event(VK_CAPITAL, 0x3A, 0, 0);
            ::keybd_event(VK_CAPITAL, 0x3A, KEYEVENTF_KEYUP, 0);
        }
        // The thread's state follows the system's once the events are taken from the queue.
        MSG msg;
        for (int i = 0; i < 50 && IsOn() != wasOn_; ++i) {
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
            ::Sleep(1);
        }
        BYTE keys[256] = {};
        if (::GetKeyboardState(keys)) {
            keys[VK_CAPITAL] = wasOn_ ? 1 : 0;
            ::SetKeyboardState(keys);
        }
    }
    bool WasOn() const { return wasOn_; }

    static bool IsOn() { return (::GetKeyState(VK_CAPITAL) & 1) != 0; }

private:
    bool wasOn_;
};

class WorkingFolderGuard {
public:
    WorkingFolderGuard() {
        wchar_t folder[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, folder);
        folder_ = folder;
    }
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;
    ~WorkingFolderGuard() { ::SetCurrentDirectoryW(folder_.c_str()); }

private:
    std::wstring folder_;
};

}  // namespace vantrel::testing
