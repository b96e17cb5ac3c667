#pragma once

#include <string>

namespace vantrel::win32 {

// The folder that holds the running program, as the system reports it, without a trailing
// backslash. Independent of the working folder.
std::wstring ProgramFolder();

}  // namespace vantrel::win32
