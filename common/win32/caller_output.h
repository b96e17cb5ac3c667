// Text for whoever started a program that has no console of its own (setup.exe and
// Uninstall.exe are window programs): an administrator at a console, or a script or deployment
// tool that reads the program's output. The system gives such a program the handles its caller
// redirected; run from a console without redirection, it has none, and writes to the console
// of the process that started it.
#pragma once

#include <string_view>

namespace vantrel::win32 {

enum class CallerStream { Output, Error };

// Whether text written to `stream` reaches anyone: a handle the program was started with, or
// its caller's console, to which it attaches.
bool CallerCanRead(CallerStream stream);

// Writes `text` as it stands (line ends included): to a console as characters, to a file or
// pipe as UTF-8. False when it reaches no one.
bool WriteToCaller(CallerStream stream, std::wstring_view text);

}  // namespace vantrel::win32
