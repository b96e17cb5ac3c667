#include "uninstall/tests/e2e/program_driver.h"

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

}  // namespace vantrel::testing
