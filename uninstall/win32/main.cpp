#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/win32/handles.h"
#include "uninstall/win32/form1.h"
#include "uninstall/win32/temporary_copy.h"
#include "uninstall/win32/win32_file_system.h"

namespace {

class ProgramHost final : public vantrel::win32::UninstallHost {
public:
    void EndProgram() override { ::PostQuitMessage(0); }
};

// Libraries loaded on the way (the shell's, for its folders) come from the system folder only:
// the copy of the uninstaller runs, with administrator rights, from the temporary folder.
void LoadLibrariesFromTheSystemFolderOnly() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto set = reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (set != nullptr) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

std::wstring FirstArgument() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) return {};
    std::wstring first = count > 1 ? arguments[1] : L"";
    ::LocalFree(arguments);
    return first;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    LoadLibrariesFromTheSystemFolderOnly();
    const vantrel::win32::UninstallerRun run = vantrel::win32::StartRun(FirstArgument());
    if (run == vantrel::win32::UninstallerRun::HandedOver) return 0;

    int exitCode = 1;
    {
        vantrel::win32::Win32FileSystem files;
        vantrel::win32::Win32Shell shell;
        vantrel::win32::Win32ProgramsList programs;
        ProgramHost host;
        vantrel::win32::Form1 form(files, shell, programs, host);
        if (form.Open()) {
            MSG msg;
            while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            exitCode = static_cast<int>(msg.wParam);
        }
    }
    if (run == vantrel::win32::UninstallerRun::Copy) vantrel::win32::RemoveCopyAtNextStart();
    return exitCode;
}
