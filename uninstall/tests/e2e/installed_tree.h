// Files, folders and links made in the test's own Wine prefix, and looked at afterwards, for
// tests that run the programs that install and remove Vantrel.
#pragma once

#include <windows.h>

#include "common/win32/handles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::testing {

// Writes a file (its folder must exist) and gives it these attributes (0: none).
void WriteFileWith(const std::wstring& path, const std::string& content, DWORD attributes = 0);
std::string ReadWholeFile(const std::wstring& path);
// Makes a folder and any of its parents that are missing.
void MakeFolders(const std::wstring& path);

bool Exists(const std::wstring& path);
DWORD AttributesOf(const std::wstring& path);
// Every path under `folder`, depth first, the folder itself excluded.
std::vector<std::wstring> PathsUnder(const std::wstring& folder);

// The shell's desktop folder of the user the test runs as; the Start menu's programs folder of
// every user.
std::wstring DesktopFolder();
std::wstring StartMenuFolder();

// What a shortcut file starts, and in which folder; empty when it cannot be read.
struct ShortcutFields {
    std::wstring target;
    std::wstring workingFolder;
};
ShortcutFields ReadShortcut(const std::wstring& path);

// Makes a symbolic link to a folder the way Wine shows one: a Unix link made from Linux (ln -s)
// in the prefix. True once Windows sees it as a folder link.
bool MakeUnixFolderLink(const std::wstring& target, const std::wstring& link);

// The entry in the list of installed programs, as the system's Apps & features reads it: in the
// 32-bit programs' view of HKEY_LOCAL_MACHINE.
class ProgramsListEntry {
public:
    ProgramsListEntry();
    bool Exists() const { return static_cast<bool>(key_); }
    // "(none)" when there is no such text value.
    std::wstring Text(const wchar_t* name) const;
    // 0xFFFFFFFF when there is no such number.
    DWORD Number(const wchar_t* name) const;

private:
    win32::unique_hkey key_;
};

// The files Windows is to delete at its next start, as MoveFileEx(..., MOVEFILE_DELAY_UNTIL_REBOOT)
// leaves them, lower-cased, each followed by "|".
std::wstring FilesToDeleteAtNextStart();

std::wstring Lowered(std::wstring text);

}  // namespace vantrel::testing
