#include <windows.h>

#include "common/core/command_switches.h"
#include "common/win32/caller_output.h"
#include "common/win32/command_arguments.h"
#include "common/win32/handles.h"
#include "common/win32/module_path.h"
#include "setup/core/command_line.h"
#include "setup/win32/form1.h"
#include "setup/win32/setup_ids.h"

namespace {

constexpr wchar_t kTitle[] = L"Vantrel Quick Setup";

// Says something to the person or program that started setup: on its standard output or error
// when it has one (a console, a redirection, a deployment tool's pipe), else in a message box.
// That answers /? as command-line programs do, where the administrator typed it, and still
// shows it when setup was started from Explorer or the Run box, which have nowhere to print.
// A quiet install never shows a box: it only writes where someone can read.
void Tell(vantrel::win32::CallerStream stream, const std::wstring& text, UINT icon, bool quiet) {
    if (vantrel::win32::WriteToCaller(stream, text) || quiet) return;
    ::MessageBoxW(nullptr, text.c_str(), kTitle, MB_OK | icon);
}

class ProgramHost final : public vantrel::win32::SetupHost {
public:
    explicit ProgramHost(bool quiet) : quiet_(quiet) {}
    std::wstring SetupFolder() override { return vantrel::win32::ProgramFolder(); }
    void ReportFailure(HWND owner, const std::wstring& message) override {
        if (quiet_)
            vantrel::win32::WriteToCaller(vantrel::win32::CallerStream::Error, message + L"\r\n");
        else
            ::MessageBoxW(owner, message.c_str(), kTitle, MB_OK | MB_ICONSTOP);
    }
    void WindowClosed(int exitCode) override { ::PostQuitMessage(exitCode); }

private:
    bool quiet_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using vantrel::setup::SetupCommand;
    using vantrel::win32::CallerStream;
    const SetupCommand command = vantrel::setup::ParseSetupCommand(vantrel::win32::CommandArguments());
    switch (command.action) {
        case SetupCommand::Action::ShowUsage:
            Tell(CallerStream::Output, vantrel::setup::SetupUsage(), MB_ICONINFORMATION, false);
            return vantrel::setup::kExitInstalled;
        case SetupCommand::Action::Refuse:
            Tell(CallerStream::Error, vantrel::RefusedArgumentMessage(command.refused, vantrel::setup::SetupUsage()),
                 MB_ICONSTOP, command.quiet);
            return vantrel::kExitBadCommandLine;
        case SetupCommand::Action::Install: break;
    }

    // The shell's link interfaces live in this apartment.
    vantrel::win32::com_apartment com;
    ProgramHost host(command.quiet);
    vantrel::win32::Form1 form(host, {command.quiet});
    if (!form.Open()) {
        Tell(CallerStream::Error, L"Vantrel Quick Setup could not open its window. Nothing was installed.\r\n",
             MB_ICONSTOP, command.quiet);
        return vantrel::setup::kExitFailed;
    }
    return vantrel::win32::RunMessageLoop();
}
