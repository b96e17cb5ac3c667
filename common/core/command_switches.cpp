#include "common/core/command_switches.h"

#include <string>

namespace vantrel {
namespace {

std::wstring Lowered(std::wstring_view text) {
    std::wstring lowered(text);
    for (wchar_t& c : lowered)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return lowered;
}

}  // namespace

CommandSwitch SwitchOf(std::wstring_view argument) {
    std::wstring_view name = argument;
    if (name.starts_with(L"--")) {
        name.remove_prefix(2);
    } else if (name.starts_with(L'/') || name.starts_with(L'-')) {
        name.remove_prefix(1);
    } else {
        return CommandSwitch::NotASwitch;
    }
    const std::wstring lowered = Lowered(name);
    if (lowered == L"quiet" || lowered == L"q") return CommandSwitch::Quiet;
    if (lowered == L"?" || lowered == L"h" || lowered == L"help") return CommandSwitch::Help;
    return CommandSwitch::Unknown;
}

SortedArguments SortArguments(const std::vector<std::wstring>& arguments) {
    SortedArguments sorted;
    for (const std::wstring& argument : arguments) {
        switch (SwitchOf(argument)) {
            case CommandSwitch::Quiet: sorted.quiet = true; break;
            case CommandSwitch::Help: sorted.help = true; break;
            case CommandSwitch::Unknown:
                if (sorted.unknownSwitch.empty()) sorted.unknownSwitch = argument;
                break;
            case CommandSwitch::NotASwitch: sorted.plain.push_back(argument); break;
        }
    }
    return sorted;
}

std::wstring RefusedArgumentMessage(std::wstring_view argument, std::wstring_view usage) {
    return L"Unknown argument: " + std::wstring(argument) + L"\r\n\r\n" + std::wstring(usage);
}

}  // namespace vantrel
