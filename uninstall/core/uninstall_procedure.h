// What one click on the uninstaller's button does: the install folder is emptied and removed,
// depth first, then the desktop shortcut goes. Every step that fails is passed over silently
// and the rest goes on; whatever could not be deleted stays, with the folders that hold it.
#pragma once

#include <cstdint>
#include <string>

#include "uninstall/core/file_system.h"

namespace vantrel {

// Whether a lookup by name with this attribute filter finds an entry with these attributes:
// plain files always (read-only ones too), hidden and system entries and folders only when the
// filter names them.
constexpr bool LookupFinds(std::uint32_t attributes, std::uint32_t filter) {
    constexpr std::uint32_t kNamedOnly = kAttributeHidden | kAttributeSystem | kAttributeDirectory;
    return (attributes & kNamedOnly & ~filter) == 0;
}

class UninstallProcedure {
public:
    // `installFolder` is the folder whose presence every removal checks first.
    UninstallProcedure(FileSystem& files, Shell& shell, ProgramsList& programs, StatusDisplay& status,
                       std::wstring installFolder);

    // RemoveFolderTree on the install folder when `folder` names it (see NamesInstallFolder),
    // and on nothing otherwise; then, in every case, the shortcuts and the entry in the list of
    // installed programs.
    void Run(const std::wstring& folder);

    // Removes a folder with everything in it. Every entry is listed before any is touched;
    // attributes are cleared before a delete. A junction or symbolic link is never descended
    // into: the link itself goes and its target stays as it is.
    void RemoveFolderTree(const std::wstring& folder);

    // Deletes the shortcut in the desktop folder or the Start menu's, when it is found as a plain
    // file; a hidden or system one is not found, and a read-only one cannot be deleted: both stay.
    void RemoveShortcut(const std::optional<std::wstring>& folder);

private:
    bool Found(const std::wstring& path, std::uint32_t filter);
    void RemoveLink(const std::wstring& path, std::uint32_t attributes);

    FileSystem& files_;
    Shell& shell_;
    ProgramsList& programs_;
    StatusDisplay& status_;
    std::wstring installFolder_;
};

}  // namespace vantrel
