// The installed uninstaller removes itself. A running program cannot delete its own file, so
// the uninstaller started from inside the install folder copies itself into a folder of its own
// under the temporary folder, starts that copy with the install folder as its argument, and
// ends. The copy shows the window and removes the install folder, its first self among it; at
// its end it asks Windows to delete the copy and its folder at the next start of the system
// (MOVEFILE_DELAY_UNTIL_REBOOT), the known way for a program to have its own file removed.
#pragma once

#include <string>

namespace vantrel::win32 {

enum class UninstallerRun {
    InPlace,     // from the medium or anywhere else: nothing of its own to remove
    HandedOver,  // the installed one: its copy has been started, and this one ends now
    Copy,        // the copy: it goes at the next start of the system
};

// Decides what this run is, from where the program runs and its argument, and starts the copy
// for an installed uninstaller. When the copy cannot be made or started, it runs in place: it
// removes everything but its own file, which stays with its folder.
UninstallerRun StartRun(const std::wstring& argument);

// For the copy, once it has done its work: its file and folder go at the next start of Windows.
void RemoveCopyAtNextStart();

}  // namespace vantrel::win32
