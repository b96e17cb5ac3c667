// What setup.exe is asked to do by its command line.
#pragma once

#include <string>
#include <vector>

namespace vantrel::setup {

struct SetupCommand {
    enum class Action {
        Install,    // the window, or with /quiet none
        ShowUsage,  // /?
        Refuse,     // an argument setup does not take: the usage, and nothing is installed
    };
    Action action = Action::Install;
    bool quiet = false;    // /quiet stood anywhere: nothing may wait for a person, not even a refusal
    std::wstring refused;  // an argument not taken: the first unknown switch, else the first other
};

// The arguments after the program's name.
SetupCommand ParseSetupCommand(const std::vector<std::wstring>& arguments);

// How to use setup.exe, in lines ending CR LF.
std::wstring SetupUsage();

}  // namespace vantrel::setup
