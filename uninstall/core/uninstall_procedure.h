// What one click on the uninstaller's button does: the install folder is emptied and removed,
// depth first, then the desktop shortcut goes. Every step that fails is passed over and the
// rest goes on; whatever could not be deleted stays, with the folders that hold it, and is
// reported, with the way to finish.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uninstall/core/file_system.h"

namespace vantrel {

// Whether a lookup by name with this attribute filter finds an entry with these attributes:
// plain files always (read-only ones too), hidden and system entries and folders only when the
// filter names them.
constexpr bool LookupFinds(std::uint32_t attributes, std::uint32_t filter) {
    constexpr std::uint32_t kNamedOnly = kAttributeHidden | kAttributeSystem | kAttributeDirectory;
    return (attributes & kNamedOnly & ~filter) == 0;
}

struct UninstallOutcome {
    // What stayed in the install folder, by full path: files and links that could not be
    // deleted, folders left empty; the install folder itself when nothing was removed from it.
    // The installed uninstaller, kept on purpose while anything else stays, is not among them.
    std::vector<std::wstring> stayed;

    bool Complete() const { return stayed.empty(); }
};

// The one message that says a removal did not finish: what stayed, and how to finish it.
std::wstring IncompleteRemovalMessage(const UninstallOutcome& outcome);

class UninstallProcedure {
public:
    // `installFolder` is the folder whose presence every removal checks first; the installed
    // uninstaller is the file of that name in it.
    UninstallProcedure(FileSystem& files, Shell& shell, ProgramsList& programs, StatusDisplay& status,
                       std::wstring installFolder);

    // RemoveFolderTree on the install folder when `folder` names it (see NamesInstallFolder),
    // and on nothing otherwise; then, in every case, the shortcuts. The entry in the list of
    // installed programs goes only once the install folder is gone, and so does the installed
    // uninstaller: while anything else stays, they are the way to remove it later.
    UninstallOutcome Run(const std::wstring& folder);

    // Removes a folder with everything in it. Every entry is listed before any is touched;
    // attributes are cleared before a delete. A junction or symbolic link is never descended
    // into: the link itself goes and its target stays as it is. The installed uninstaller goes
    // last, and only when nothing else stays beside it.
    void RemoveFolderTree(const std::wstring& folder);

    // Deletes the shortcut in the desktop folder or the Start menu's, when it is found as a plain
    // file; a hidden or system one is not found, and a read-only one cannot be deleted: both stay.
    void RemoveShortcut(const std::optional<std::wstring>& folder);

private:
    bool Found(const std::wstring& path, std::uint32_t filter);
    void RemoveLink(const std::wstring& path, std::uint32_t attributes);
    // The folder's entries but "." and "..", by full path.
    std::vector<FolderEntry> EntriesOf(const std::wstring& folder);
    void CollectStayed(const std::wstring& folder, std::vector<std::wstring>& stayed);

    FileSystem& files_;
    Shell& shell_;
    ProgramsList& programs_;
    StatusDisplay& status_;
    std::wstring installFolder_;
    std::wstring uninstaller_;
};

}  // namespace vantrel
