// The installed uninstaller removes itself. A running program cannot delete its own file, so
// the uninstaller started from inside the install folder copies itself into a protected folder
// of its own under the temporary folder (ProtectedCopy), starts that copy with the install
// folder as its argument, and waits for it: whoever started the installed one (the list of
// installed programs, a deployment tool) gets the copy's exit code, once everything is done.
// The copy removes the install folder; the installed uninstaller's file, still running, goes
// last: it is moved into the copy's folder, which a running program's file allows. At its end
// the copy asks Windows to delete the files in its folder, and the folder, at the next start of
// the system (MOVEFILE_DELAY_UNTIL_REBOOT), the known way for a program to have its own file
// removed.
#pragma once

#include <string>

namespace vantrel::win32 {

enum class UninstallerRun {
    InPlace,     // from the medium or anywhere else: nothing of its own to remove
    HandedOver,  // the installed one: its copy has run, and this one ends with its exit code
    Copy,        // the copy: its folder goes at the next start of the system
};

struct StartedRun {
    UninstallerRun run = UninstallerRun::InPlace;
    int exitCode = 0;  // the copy's, when handed over
};

// Whether this program runs as a copy made by the installed uninstaller: from a folder of the
// copies' name right under the temporary folder, told the install folder.
bool RunsAsCopy(const std::wstring& handedOverFolder);

// Decides what this run is, from where the program runs and the folder it was handed, and
// for an installed uninstaller starts the copy and waits for it. When the copy cannot be made
// or started, it runs in place: it removes everything but its own file, which stays with its
// folder and the entry in the list of installed programs.
StartedRun StartRun(const std::wstring& handedOverFolder, bool quiet);

// Where a copy moves the installed uninstaller when that is still running (in the copy's own
// folder); empty for a run that is no copy.
std::wstring SetAsidePath(UninstallerRun run);

// For the copy, once it has done its work: the files in its folder, and the folder, go at the
// next start of Windows.
void RemoveCopyAtNextStart();

}  // namespace vantrel::win32
