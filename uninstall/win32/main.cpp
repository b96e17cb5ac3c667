#include <windows.h>

#include <string>

#include "common/core/command_switches.h"
#include "common/core/install_layout.h"
#include "common/win32/caller_output.h"
#include "common/win32/command_arguments.h"
#include "common/win32/handles.h"
#include "uninstall/core/command_line.h"
#include "uninstall/win32/form1.h"
#include "uninstall/win32/temporary_copy.h"
#include "uninstall/win32/win32_file_system.h"

namespace {

using vantrel::win32::CallerStream;

constexpr wchar_t kTitle[] = L"Vantrel uninstall";

class ProgramHost final : public vantrel::win32::UninstallHost {
public:
    void ReportIncomplete(HWND owner, const std::wstring& message) override {
        ::MessageBoxW(owner, message.c_str(), kTitle, MB_OK | MB_ICONWARNING);
    }
    void EndProgram(int exitCode) override { ::PostQuitMessage(exitCode); }
};

// Nobody watches a quiet removal.
class NoStatus final : public vantrel::StatusDisplay {
public:
    void ShowStatus(const std::wstring&) override {}
};

// Says something to the caller: on its standard output or error when it has one (a console, a
// redirection, a deployment tool's pipe), else in a message box unless nobody may be asked to
// read one (a quiet run). /? answers as command-line programs do, where the administrator typed
// it, and still shows when the program was started from Explorer, which has nowhere to print.
void Tell(CallerStream stream, const std::wstring& text, UINT icon, bool quiet) {
    if (vantrel::win32::WriteToCaller(stream, text) || quiet) return;
    ::MessageBoxW(nullptr, text.c_str(), kTitle, MB_OK | icon);
}

// Libraries loaded on the way (the shell's, for its folders) come from the system folder only:
// the copy of the uninstaller runs, with administrator rights, from the temporary folder.
void LoadLibrariesFromTheSystemFolderOnly() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto set = reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (set != nullptr) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

int RemoveQuietly(vantrel::FileSystem& files) {
    vantrel::win32::Win32Shell shell;
    vantrel::win32::Win32ProgramsList programs;
    NoStatus status;
    const std::wstring installFolder(vantrel::layout::kInstallFolder);
    vantrel::UninstallProcedure procedure(files, shell, programs, status, installFolder);
    const vantrel::UninstallOutcome outcome = procedure.Run(installFolder);
    if (outcome.Complete()) return vantrel::kExitRemoved;
    vantrel::win32::WriteToCaller(CallerStream::Error, vantrel::IncompleteRemovalMessage(outcome));
    return vantrel::kExitSomethingStayed;
}

int RemoveWithTheWindow(vantrel::FileSystem& files) {
    vantrel::win32::Win32Shell shell;
    vantrel::win32::Win32ProgramsList programs;
    ProgramHost host;
    vantrel::win32::Form1 form(files, shell, programs, host);
    if (!form.Open()) return vantrel::kExitCancelled;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    LoadLibrariesFromTheSystemFolderOnly();
    using vantrel::UninstallCommand;
    UninstallCommand command = vantrel::ParseUninstallCommand(vantrel::win32::CommandArguments());
    // A folder is only ever handed to the copy; from anyone else it is an argument not taken.
    if (!command.handedOverFolder.empty() && command.action == UninstallCommand::Action::Remove &&
        !vantrel::win32::RunsAsCopy(command.handedOverFolder))
        command = {UninstallCommand::Action::Refuse, command.quiet, {}, command.handedOverFolder};
    switch (command.action) {
        case UninstallCommand::Action::ShowUsage:
            Tell(CallerStream::Output, vantrel::UninstallUsage(), MB_ICONINFORMATION, false);
            return vantrel::kExitRemoved;
        case UninstallCommand::Action::Refuse:
            Tell(CallerStream::Error, vantrel::RefusedArgumentMessage(command.refused, vantrel::UninstallUsage()),
                 MB_ICONSTOP, command.quiet);
            return vantrel::kExitBadCommandLine;
        case UninstallCommand::Action::Remove: break;
    }

    const vantrel::win32::StartedRun started = vantrel::win32::StartRun(command.handedOverFolder, command.quiet);
    if (started.run == vantrel::win32::UninstallerRun::HandedOver) return started.exitCode;

    int exitCode = vantrel::kExitSomethingStayed;
    {
        vantrel::win32::Win32FileSystem files(vantrel::win32::SetAsidePath(started.run));
        exitCode = command.quiet ? RemoveQuietly(files) : RemoveWithTheWindow(files);
    }
    if (started.run == vantrel::win32::UninstallerRun::Copy) vantrel::win32::RemoveCopyAtNextStart();
    return exitCode;
}
