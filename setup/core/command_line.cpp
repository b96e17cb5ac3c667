#include "setup/core/command_line.h"

#include "common/core/command_switches.h"

namespace vantrel::setup {

SetupCommand ParseSetupCommand(const std::vector<std::wstring>& arguments) {
    const SortedArguments sorted = SortArguments(arguments);
    SetupCommand command;
    command.quiet = sorted.quiet;
    // A mistyped switch never installs: the administrator meant something else.
    if (!sorted.unknownSwitch.empty() || !sorted.plain.empty()) {
        command.action = SetupCommand::Action::Refuse;
        command.refused = sorted.unknownSwitch.empty() ? sorted.plain.front() : sorted.unknownSwitch;
    } else if (sorted.help) {
        command.action = SetupCommand::Action::ShowUsage;
    }
    return command;
}

std::wstring SetupUsage() {
    return L"Usage: setup.exe [/quiet]\r\n"
           L"\r\n"
           L"Installs Vantrel into \"C:\\Program Files\\Vantrel\" from the medium that holds setup.exe.\r\n"
           L"\r\n"
           L"  (nothing)  Shows the setup window; its button installs.\r\n"
           L"  /quiet     Installs with no window, for deployment. Ends with exit code 0 when\r\n"
           L"             Vantrel is installed; otherwise with the number of the error that\r\n"
           L"             stopped it (45602: a file in use, such as a keyboard still running),\r\n"
           L"             whose message goes to standard error.\r\n"
           L"  /?         Shows this text.\r\n";
}

}  // namespace vantrel::setup
