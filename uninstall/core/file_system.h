// The file system, the shell, the list of installed programs and the status label as the
// uninstaller uses them. The Win32 adapters call FindFirstFileW/FindNextFileW,
// GetFileAttributesW, SetFileAttributesW, DeleteFileW, RemoveDirectoryW, the shell's special
// folders and the registry; tests use fakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// File attribute bits, as the system reports them.
inline constexpr std::uint32_t kAttributeNormal = 0x0000;
inline constexpr std::uint32_t kAttributeReadOnly = 0x0001;
inline constexpr std::uint32_t kAttributeHidden = 0x0002;
inline constexpr std::uint32_t kAttributeSystem = 0x0004;
inline constexpr std::uint32_t kAttributeDirectory = 0x0010;
inline constexpr std::uint32_t kAttributeArchive = 0x0020;
inline constexpr std::uint32_t kAttributeReparsePoint = 0x0400;  // a junction or a symbolic link

struct FolderEntry {
    std::wstring name;
    std::uint32_t attributes = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The attributes of a file or folder; nothing when they cannot be read (it is not there).
    virtual std::optional<std::uint32_t> Attributes(const std::wstring& path) = 0;
    // Every entry of a folder, "." and ".." included, in the file system's order; empty when
    // the folder cannot be listed.
    virtual std::vector<FolderEntry> List(const std::wstring& folder) = 0;
    // Each returns false when the system refuses.
    virtual bool SetAttributes(const std::wstring& path, std::uint32_t attributes) = 0;
    virtual bool RemoveFile(const std::wstring& path) = 0;
    // An empty folder, or a link to a folder (the link alone).
    virtual bool RemoveFolder(const std::wstring& path) = 0;
    // The installed uninstaller, the last file to go. The one that handed over to this program
    // may still be running from it, waiting for the result: then the file is moved out of the
    // install folder, to be deleted at the next start of Windows.
    virtual bool RemoveUninstaller(const std::wstring& path) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // The current user's desktop folder; nothing when it cannot be determined.
    virtual std::optional<std::wstring> DesktopFolder() = 0;
    // The Start menu's programs folder of every user; nothing when it cannot be determined.
    virtual std::optional<std::wstring> StartMenuFolder() = 0;
};

// The system's list of installed programs.
class ProgramsList {
public:
    virtual ~ProgramsList() = default;
    // Removes Vantrel's entry; nothing happens when there is none or it cannot be removed.
    virtual void RemoveEntry() = 0;
};

// The status label: shows the path being deleted, repainted at once.
class StatusDisplay {
public:
    virtual ~StatusDisplay() = default;
    virtual void ShowStatus(const std::wstring& text) = 0;
};

}  // namespace vantrel
