#include <windows.h>

#include "common/win32/handles.h"
#include "common/win32/module_path.h"
#include "setup/win32/form1.h"
#include "setup/win32/setup_ids.h"

namespace {

class ProgramHost final : public vantrel::win32::SetupHost {
public:
    std::wstring SetupFolder() override { return vantrel::win32::ProgramFolder(); }
    void ReportFailure(HWND owner, const std::wstring& message) override {
        ::MessageBoxW(owner, message.c_str(), L"Vantrel Quick Setup", MB_OK | MB_ICONSTOP);
    }
    void WindowClosed(int exitCode) override { ::PostQuitMessage(exitCode); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The shell's link interfaces live in this apartment.
    vantrel::win32::com_apartment com;
    ProgramHost host;
    vantrel::win32::Form1 form(host);
    if (!form.Open()) {
        ::MessageBoxW(nullptr, L"Vantrel Quick Setup could not open its window. Nothing was installed.",
                      L"Vantrel Quick Setup", MB_OK | MB_ICONSTOP);
        return vantrel::setup::kExitFailed;
    }
    return vantrel::win32::RunMessageLoop();
}
