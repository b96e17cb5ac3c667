#include "uninstall/tests/e2e/program_driver.h"

#include <gtest/gtest.h>

#include "tools/remote/synthetic_input.h"

namespace vantrel::testing {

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
    ASSERT_TRUE(program.Started()) << "error " << ::GetLastError();
    HWND window = WaitForWindow(program, className, timeoutMs);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ClickButton(window, buttonId));
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(timeoutMs, &exitCode)) << "the program ends by itself after the click";
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace vantrel::testing
