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
    // Lines of at most 79 characters: a console of 80 columns shows each on a line of its own.
    return L"Usage: setup.exe [/quiet]\r\n"
           L"\r\n"
           L"Installs Vantrel into \"C:\\Program Files\\Vantrel\" from the medium that holds\r\n"
           L"setup.exe.\r\n"
           L"\r\n"
           L"  (nothing)  Shows the setup window; its button installs.\r\n"
           L"  /quiet     Installs with no window, for deployment. Ends with exit code 0\r\n"
           L"             when Vantrel is installed, else with the number of the error\r\n"
           L"             that stopped it (45602: a file in use, as by a keyboard still\r\n"
           L"             running), whose message goes to standard error.\r\n"
           L"  /?         Shows this text.\r\n";
}

}  // namespace vantrel::setup
