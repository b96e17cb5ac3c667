#include "uninstall/core/uninstall_procedure.h"

#include <utility>
#include <vector>

#include "common/core/install_layout.h"
#include "uninstall/core/install_folder_match.h"

namespace vantrel {
namespace {

// Files of every kind, and folders.
constexpr std::uint32_t kListingFilter = kAttributeDirectory | kAttributeSystem | kAttributeHidden | kAttributeReadOnly;

bool IsDotEntry(const std::wstring& name) { return name == L"." || name == L".."; }

}  // namespace

UninstallProcedure::UninstallProcedure(FileSystem& files, Shell& shell, ProgramsList& programs,
                                       StatusDisplay& status, std::wstring installFolder)
    : files_(files), shell_(shell), programs_(programs), status_(status), installFolder_(std::move(installFolder)) {}

void UninstallProcedure::Run(const std::wstring& folder) {
    const bool removesTheInstall = NamesInstallFolder(folder, installFolder_);
    if (removesTheInstall) RemoveFolderTree(installFolder_);
    RemoveShortcut(shell_.DesktopFolder());
    RemoveShortcut(shell_.StartMenuFolder());
    // The entry stays while the folder does: it is the way to remove the install later.
    if (removesTheInstall) programs_.RemoveEntry();
}

bool UninstallProcedure::Found(const std::wstring& path, std::uint32_t filter) {
    const auto attributes = files_.Attributes(path);
    return attributes && LookupFinds(*attributes, filter);
}

void UninstallProcedure::RemoveFolderTree(const std::wstring& folder) {
    if (!Found(installFolder_, kAttributeDirectory)) return;

    // Listing through a link would list, and then delete, whatever it points to.
    if (const auto attributes = files_.Attributes(folder); attributes && (*attributes & kAttributeReparsePoint)) {
        RemoveLink(folder, *attributes);
        return;
    }

    std::vector<std::wstring> entries;
    for (const FolderEntry& entry : files_.List(folder)) {
        if (IsDotEntry(entry.name) || !LookupFinds(entry.attributes, kListingFilter)) continue;
        entries.push_back(folder + L"\\" + entry.name);
    }

    for (const std::wstring& path : entries) {
        const auto attributes = files_.Attributes(path);
        if (attributes && !(*attributes & kAttributeDirectory)) {
            if (*attributes & kAttributeReparsePoint) {
                RemoveLink(path, *attributes);
                continue;
            }
            status_.ShowStatus(path);
            files_.SetAttributes(path, kAttributeNormal);
            files_.RemoveFile(path);
        } else {
            RemoveFolderTree(path);
        }
    }

    status_.ShowStatus(folder);
    files_.SetAttributes(folder, kAttributeNormal);
    files_.RemoveFolder(folder);
}

void UninstallProcedure::RemoveLink(const std::wstring& path, std::uint32_t attributes) {
    // Its attributes are left alone: setting them could reach through to the target's.
    status_.ShowStatus(path);
    if (attributes & kAttributeDirectory)
        files_.RemoveFolder(path);
    else
        files_.RemoveFile(path);
}

void UninstallProcedure::RemoveShortcut(const std::optional<std::wstring>& folder) {
    if (!folder) return;
    const std::wstring shortcut = layout::ShortcutPath(*folder);
    if (Found(shortcut, kAttributeNormal)) files_.RemoveFile(shortcut);
}

}  // namespace vantrel
