// The system services the install uses besides files: starting a program, registering a
// library, folders, the desktop shortcut and the taskbar. Failures are thrown as SetupError.
#pragma once

#include <cstdint>
#include <string>

#include "setup/core/install_procedure.h"

namespace vantrel::win32 {

// Starts `program` by its full path, and does not wait for it: with a minimised, active window,
// or, quiet, hidden and with the quiet switch, so that it shows nothing.
void StartRuntimeSupport(const std::wstring& program, bool quiet);

// Loads the library at the full path `path` and calls its DllRegisterServer; its result is
// dropped. Fails when the library does not load or has no such entry point.
void RegisterLibrary(const std::wstring& path);

void CreateFolder(const std::wstring& path);

// The current user's desktop folder; the Start menu's programs folder of every user.
std::wstring DesktopFolder();
std::wstring StartMenuFolder();

// The size of a file in bytes; 0 when it is not there.
std::uint64_t FileSizeOf(const std::wstring& path);

// The product version in the running program's version resource ("1.0.0"); empty without one.
std::wstring OwnProductVersion();

// Writes the entry under HKEY_LOCAL_MACHINE in the 32-bit programs' view of the registry.
void WriteUninstallEntry(const setup::UninstallEntry& entry);

// Writes the shortcut file through the shell's link interfaces, replacing one of that name.
void WriteShortcut(const setup::Shortcut& shortcut);

// Asks the taskbar, if there is one, to minimise every window.
void ShowDesktop();

}  // namespace vantrel::win32
