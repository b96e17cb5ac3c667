#pragma once

#include <string>

namespace vantrel::win32 {

// The folder that holds the running program, as the system reports it, without a trailing
// backslash. Independent of the working folder.
std::wstring ProgramFolder();

// The text the system has for an error code, without its line end.
std::wstring SystemErrorText(unsigned long code);

}  // namespace vantrel::win32
