#include "uninstall/win32/win32_file_system.h"

#include <windows.h>
#include <shlobj.h>

#include "common/core/install_layout.h"
#include "common/win32/handles.h"

namespace vantrel::win32 {

std::optional<std::uint32_t> Win32FileSystem::Attributes(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

std::vector<FolderEntry> Win32FileSystem::List(const std::wstring& folder) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found{};
    // Without the short names, which nobody here reads.
    unique_hfind search(::FindFirstFileExW((folder + L"\\*.*").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!search) return entries;
    do {
        entries.push_back({found.cFileName, found.dwFileAttributes});
    } while (::FindNextFileW(search.get(), &found));
    return entries;
}

bool Win32FileSystem::SetAttributes(const std::wstring& path, std::uint32_t attributes) {
    return ::SetFileAttributesW(path.c_str(), attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != FALSE;
}

bool Win32FileSystem::RemoveFile(const std::wstring& path) { return ::DeleteFileW(path.c_str()) != FALSE; }

bool Win32FileSystem::RemoveFolder(const std::wstring& path) { return ::RemoveDirectoryW(path.c_str()) != FALSE; }

bool Win32FileSystem::RemoveUninstaller(const std::wstring& path) {
    if (::DeleteFileW(path.c_str())) return true;
    if (setAsidePath_.empty()) return false;
    // The installed uninstaller that handed over runs from this file, waiting for the result: a
    // running program's file cannot be deleted, but it can be moved on its volume.
    return ::MoveFileExW(path.c_str(), setAsidePath_.c_str(), 0) != FALSE;
}

namespace {

std::optional<std::wstring> SpecialFolder(int which) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, which, nullptr, SHGFP_TYPE_CURRENT, path)) || !path[0]) return std::nullopt;
    return std::wstring(path);
}

}  // namespace

std::optional<std::wstring> Win32Shell::DesktopFolder() { return SpecialFolder(CSIDL_DESKTOPDIRECTORY); }

std::optional<std::wstring> Win32Shell::StartMenuFolder() { return SpecialFolder(CSIDL_COMMON_PROGRAMS); }

void Win32ProgramsList::RemoveEntry() {
    // In the 32-bit programs' view of the registry, where setup wrote it.
    ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, std::wstring(layout::kUninstallKey).c_str(), KEY_WOW64_32KEY, 0);
}

}  // namespace vantrel::win32
