#include <windows.h>

#include "uninstall/win32/form1.h"
#include "uninstall/win32/win32_file_system.h"

namespace {

class ProgramHost final : public vantrel::win32::UninstallHost {
public:
    void EndProgram() override { ::PostQuitMessage(0); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    vantrel::win32::Win32FileSystem files;
    vantrel::win32::Win32Shell shell;
    ProgramHost host;
    vantrel::win32::Form1 form(files, shell, host);
    if (!form.Open()) return 1;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
