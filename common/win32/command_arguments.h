// The running program's command-line arguments, as the system splits them.
#pragma once

#include <string>
#include <vector>

namespace vantrel::win32 {

// The arguments after the program's own name.
std::vector<std::wstring> CommandArguments();

}  // namespace vantrel::win32
