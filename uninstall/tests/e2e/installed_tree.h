// Files, folders and links made in the test's own Wine prefix, and looked at afterwards, for
// tests that run the programs that install and remove Vantrel.
#pragma once

#include <windows.h>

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

// The shell's desktop folder of the user the test runs as.
std::wstring DesktopFolder();

// What a shortcut file starts, and in which folder; empty when it cannot be read.
struct ShortcutFields {
    std::wstring target;
    std::wstring workingFolder;
};
ShortcutFields ReadShortcut(const std::wstring& path);

// Makes a symbolic link to a folder the way Wine shows one: a Unix link made from Linux (ln -s)
// in the prefix. True once Windows sees it as a folder link.
bool MakeUnixFolderLink(const std::wstring& target, const std::wstring& link);

}  // namespace vantrel::testing
