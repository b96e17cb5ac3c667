#include "common/win32/command_arguments.h"

#include <windows.h>
#include <shellapi.h>

namespace vantrel::win32 {

std::vector<std::wstring> CommandArguments() {
    int count = 0;
    LPWSTR* split = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (split == nullptr) return {};
    std::vector<std::wstring> arguments(split + (count > 0 ? 1 : 0), split + count);
    ::LocalFree(split);
    return arguments;
}

}  // namespace vantrel::win32
