// The uninstaller's file system and shell over the real system.
#pragma once

#include <utility>

#include "uninstall/core/file_system.h"

namespace vantrel::win32 {

class Win32FileSystem final : public FileSystem {
public:
    // `setAsidePath`: where the installed uninstaller is moved when it cannot be deleted because
    // it runs (the copy's folder); empty: it is only ever deleted.
    explicit Win32FileSystem(std::wstring setAsidePath = {}) : setAsidePath_(std::move(setAsidePath)) {}

    std::optional<std::uint32_t> Attributes(const std::wstring& path) override;
    std::vector<FolderEntry> List(const std::wstring& folder) override;
    bool SetAttributes(const std::wstring& path, std::uint32_t attributes) override;
    bool RemoveFile(const std::wstring& path) override;
    bool RemoveFolder(const std::wstring& path) override;
    bool RemoveUninstaller(const std::wstring& path) override;

private:
    std::wstring setAsidePath_;
};

// The desktop folder is the shell's: C:\users\<user>\Desktop and the like.
class Win32Shell final : public Shell {
public:
    std::optional<std::wstring> DesktopFolder() override;
    std::optional<std::wstring> StartMenuFolder() override;
};

// The entry in the system's list of installed programs, in the registry.
class Win32ProgramsList final : public ProgramsList {
public:
    void RemoveEntry() override;
};

}  // namespace vantrel::win32
