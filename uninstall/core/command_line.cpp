/*
 * Turns the uninstaller's arguments into one decision, and builds the arguments for the copy it
 * hands over to. Both directions must agree: the folder that HandOverArguments puts first comes
 * back from ParseUninstallCommand as handedOverFolder. Parsing only records what was asked; acting
 * on it is left to the caller.
 */
#include "uninstall/core/command_line.h"

#include "common/core/command_switches.h"
#include "common/core/install_layout.h"

namespace vantrel {

UninstallCommand ParseUninstallCommand(const std::vector<std::wstring>& arguments) {
    const SortedArguments sorted = SortArguments(arguments);
    UninstallCommand command;
    command.quiet = sorted.quiet;
    if (!sorted.plain.empty()) command.handedOverFolder = sorted.plain.front();
    // Refusal is tested before help, so a request for the usage together with an unknown switch is
    // still refused.
    if (!sorted.unknownSwitch.empty() || sorted.plain.size() > 1) {
        command.action = UninstallCommand::Action::Refuse;
        // The unknown switch is named first; without one, the condition above guarantees that a
        // second plain argument exists.
        command.refused = sorted.unknownSwitch.empty() ? sorted.plain[1] : sorted.unknownSwitch;
    } else if (sorted.help) {
        command.action = UninstallCommand::Action::ShowUsage;
    }
    return command;
}

std::vector<std::wstring> HandOverArguments(const std::wstring& installFolder, bool quiet) {
    std::vector<std::wstring> arguments{installFolder};
    if (quiet) arguments.emplace_back(layout::kQuietSwitch);
    return arguments;
}

std::wstring UninstallUsage() {
    // Lines of at most 79 characters: a console of 80 columns shows each on a line of its own.
    return L"Usage: Uninstall.exe [/quiet]\r\n"
           L"\r\n"
           L"Removes Vantrel: \"C:\\Program Files\\Vantrel\" with everything in it, its\r\n"
           L"shortcuts and its entry in the list of installed programs.\r\n"
           L"\r\n"
           L"  (nothing)  Shows the uninstall window; its button removes.\r\n"
           L"  /quiet     Removes with no window. Ends with exit code 0 when everything is\r\n"
           L"             gone, 1 when something stayed (a keyboard still running), which\r\n"
           L"             standard error names; closing Vantrel and running it again\r\n"
           L"             finishes the job.\r\n"
           L"  /?         Shows this text.\r\n";
}

}  // namespace vantrel
