// The switches that setup.exe and Uninstall.exe take on their command lines, written as Windows
// programs take them: "/quiet" or "-quiet", in any case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class CommandSwitch {
    Quiet,       // "/quiet", "/q": no window, for deployment tools
    Help,        // "/?", "/h", "/help", "--help": how to use the program
    Unknown,     // a switch the programs do not take
    NotASwitch,  // an argument that does not begin with "/" or "-"
};

CommandSwitch SwitchOf(std::wstring_view argument);

// A command line's arguments sorted by what they are.
struct SortedArguments {
    bool quiet = false;
    bool help = false;
    std::wstring unknownSwitch;       // the first switch not taken; empty when none
    std::vector<std::wstring> plain;  // the arguments that are no switch, in order
};

SortedArguments SortArguments(const std::vector<std::wstring>& arguments);

// A program's usage after a line that names the argument it does not take.
std::wstring RefusedArgumentMessage(std::wstring_view argument, std::wstring_view usage);

// The exit code of a program given an argument it does not take: the system's "The parameter
// is incorrect." (ERROR_INVALID_PARAMETER).
inline constexpr int kExitBadCommandLine = 87;

}  // namespace vantrel
