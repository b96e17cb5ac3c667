#include <windows.h>

#include "common/win32/module_path.h"
#include "common/win32/system_message.h"
#include "keyboard/win32/form1.h"
#include "keyboard/win32/system_keyboard_win32.h"
#include "keyboard/win32/user_settings.h"

namespace {

class ProgramHost final : public vantrel::win32::KeyboardHost {
public:
    std::wstring ProgramFolder() override { return vantrel::win32::ProgramFolder(); }
    void ReportStartupProblem(HWND owner, const std::wstring& message) override {
        ::MessageBoxW(owner, message.c_str(), L"Vantrel", MB_OK | MB_ICONWARNING);
    }
    void WindowClosed() override { ::PostQuitMessage(0); }
    bool LoadAsYouType() override { return vantrel::win32::LoadAsYouType(); }
    bool SaveAsYouType(bool on, std::wstring& why) override {
        const std::uint32_t error = vantrel::win32::SaveAsYouType(on);
        if (error != 0) why = vantrel::win32::SystemErrorText(error);
        return error == 0;
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    LARGE_INTEGER launched{};
    ::QueryPerformanceCounter(&launched);
    // Assistive tools reach the picture keyboard's accessible object through COM; the pane's
    // copies go to the clipboard through OLE.
    const vantrel::win32::ole_apartment ole;
    vantrel::win32::Win32SystemKeyboard system;
    ProgramHost host;
    vantrel::win32::Form1 form(host, system);
    form.NoteLaunched(launched.QuadPart);
    if (!form.Open()) return 1;
    return vantrel::win32::RunMessageLoop(form);
}
