// What Uninstall.exe is asked to do by its command line, and what its exit code tells.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

struct UninstallCommand {
    enum class Action {
        Remove,     // the window, or with /quiet none
        ShowUsage,  // /?
        Refuse,     // an argument the uninstaller does not take: the usage, and nothing is removed
    };
    Action action = Action::Remove;
    bool quiet = false;
    // The folder the installed uninstaller names when it hands over to its copy (the only
    // argument that is no switch).
    std::wstring handedOverFolder;
    std::wstring refused;  // an argument not taken: the first unknown switch, else a second folder
};

// The arguments after the program's name.
UninstallCommand ParseUninstallCommand(const std::vector<std::wstring>& arguments);

// The arguments the installed uninstaller starts its copy with.
std::vector<std::wstring> HandOverArguments(const std::wstring& installFolder, bool quiet);

// How to use Uninstall.exe, in lines ending CR LF.
std::wstring UninstallUsage();

// The program's exit codes.
inline constexpr int kExitRemoved = 0;          // everything is gone (also: /? shown)
inline constexpr int kExitSomethingStayed = 1;  // named on standard error, or in a message box
// The window was closed without a click: nothing was removed. The system's "The user cancelled
// the installation." (ERROR_INSTALL_USEREXIT), as installers report it.
inline constexpr int kExitCancelled = 1602;

}  // namespace vantrel
