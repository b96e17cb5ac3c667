// Creates the real keyboard window in the test process and drives it with real messages.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/win32/module_path.h"
#include "keyboard/win32/form1.h"
#include "keyboard/win32/system_keyboard_win32.h"

namespace vantrel::testing {

class RecordingHost final : public win32::KeyboardHost {
public:
    std::wstring folder = win32::ProgramFolder();  // the snippet files are copied beside the test
    std::vector<std::wstring> problems;
    int closed = 0;

    std::wstring ProgramFolder() override { return folder; }
    void ReportStartupProblem(HWND, const std::wstring& message) override { problems.push_back(message); }
    void WindowClosed() override { ++closed; }
};

class Form1Test : public ::testing::Test {
protected:
    void TearDown() override {
        form.reset();
        DrainMessages();
    }

    // Opens the window as the program does; the start-up sequence has finished on return.
    win32::Form1& Open() {
        form = std::make_unique<win32::Form1>(host, system);
        EXPECT_TRUE(form->Open());
        ::SetForegroundWindow(form->Hwnd());
        form->DoEvents();
        return *form;
    }

    void DrainMessages() {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }

    // Lets queued input reach the window: synthesised input arrives through the system's
    // queue a little later than the call that made it.
    void Pump(int rounds = 10) {
        for (int i = 0; i < rounds; ++i) {
            form->DoEvents();
            ::Sleep(10);
        }
        form->DoEvents();
    }

    RecordingHost host;
    win32::Win32SystemKeyboard system;
    std::unique_ptr<win32::Form1> form;
};

inline RECT WindowRect(HWND hwnd) {
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return rect;
}

// A child's rectangle in its parent's client area.
inline RECT ChildRect(HWND child) {
    RECT rect = WindowRect(child);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace vantrel::testing
