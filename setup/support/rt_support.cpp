// The runtime-support installer on the setup medium. The keyboard needs the system's rich-text
// edit library; this checks that the system has it, says so if not, and ends by itself. Started
// by a quiet install (/quiet), it says nothing: its exit code alone tells.
#include <windows.h>

#include <algorithm>
#include <initializer_list>

#include "common/core/command_switches.h"
#include "common/win32/command_arguments.h"

namespace {

bool Quiet() {
    const auto arguments = vantrel::win32::CommandArguments();
    return std::any_of(arguments.begin(), arguments.end(), [](const std::wstring& argument) {
        return vantrel::SwitchOf(argument) == vantrel::CommandSwitch::Quiet;
    });
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Only the system folder counts: a library beside this program would prove nothing.
    for (const wchar_t* library : {L"Msftedit.dll", L"riched20.dll"}) {
        if (HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            ::FreeLibrary(module);
            return 0;
        }
    }
    if (Quiet()) return 1;
    ::MessageBoxW(nullptr,
                  L"Vantrel needs the system's rich-text edit library (Msftedit.dll or riched20.dll), and this "
                  L"system has neither. The keyboard will not start until one of them is installed.",
                  L"Vantrel runtime support", MB_OK | MB_ICONWARNING);
    return 1;
}
