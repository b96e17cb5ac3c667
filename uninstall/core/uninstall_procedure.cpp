#include "uninstall/core/uninstall_procedure.h"

#include <utility>
#include <vector>

#include "common/core/install_layout.h"
#include "uninstall/core/install_folder_match.h"

namespace vantrel {
namespace {

// Files of every kind, and folders.
constexpr std::uint32_t kListingFilter = kAttributeDirectory | kAttributeSystem | kAttributeHidden | kAttributeReadOnly;

// How many of the paths that stayed the message names one by one.
constexpr std::size_t kNamedInMessage = 12;

bool IsDotEntry(const std::wstring& name) { return name == L"." || name == L".."; }

}  // namespace

std::wstring IncompleteRemovalMessage(const UninstallOutcome& outcome) {
    std::wstring message = L"Vantrel could not be removed completely. This stayed:\r\n\r\n";
    for (std::size_t i = 0; i < outcome.stayed.size() && i < kNamedInMessage; ++i)
        message += L"    " + outcome.stayed[i] + L"\r\n";
    if (outcome.stayed.size() > kNamedInMessage)
        message += L"    and " + std::to_wstring(outcome.stayed.size() - kNamedInMessage) + L" more\r\n";
    message +=
        L"\r\nVantrel is most likely still running. Close it, then uninstall Vantrel again: it stays in the list "
        L"of installed programs until everything is removed.\r\n";
    return message;
}

UninstallProcedure::UninstallProcedure(FileSystem& files, Shell& shell, ProgramsList& programs,
                                       StatusDisplay& status, std::wstring installFolder)
    : files_(files),
      shell_(shell),
      programs_(programs),
      status_(status),
      installFolder_(std::move(installFolder)),
      uninstaller_(installFolder_ + L"\\" + std::wstring(layout::kUninstallProgramFileName)) {}

UninstallOutcome UninstallProcedure::Run(const std::wstring& folder) {
    const bool removesTheInstall = NamesInstallFolder(folder, installFolder_);
    if (removesTheInstall) RemoveFolderTree(installFolder_);
    RemoveShortcut(shell_.DesktopFolder());
    RemoveShortcut(shell_.StartMenuFolder());

    UninstallOutcome outcome;
    if (!files_.Attributes(installFolder_)) {
        programs_.RemoveEntry();
    } else if (removesTheInstall) {
        CollectStayed(installFolder_, outcome.stayed);
        if (outcome.stayed.empty()) outcome.stayed.push_back(installFolder_);
    } else {
        outcome.stayed.push_back(installFolder_);
    }
    return outcome;
}

bool UninstallProcedure::Found(const std::wstring& path, std::uint32_t filter) {
    const auto attributes = files_.Attributes(path);
    return attributes && LookupFinds(*attributes, filter);
}

std::vector<FolderEntry> UninstallProcedure::EntriesOf(const std::wstring& folder) {
    std::vector<FolderEntry> entries;
    for (FolderEntry& entry : files_.List(folder)) {
        if (IsDotEntry(entry.name) || !LookupFinds(entry.attributes, kListingFilter)) continue;
        entry.name = folder + L"\\" + entry.name;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void UninstallProcedure::RemoveFolderTree(const std::wstring& folder) {
    if (!Found(installFolder_, kAttributeDirectory)) return;

    // Listing through a link would list, and then delete, whatever it points to.
    if (const auto attributes = files_.Attributes(folder); attributes && (*attributes & kAttributeReparsePoint)) {
        RemoveLink(folder, *attributes);
        return;
    }

    bool keptTheUninstaller = false;
    for (const FolderEntry& entry : EntriesOf(folder)) {
        const std::wstring& path = entry.name;
        if (SamePath(path, uninstaller_)) {
            keptTheUninstaller = true;
            continue;
        }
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
    // The uninstaller goes only when it is the last thing left: the entry in the list of
    // installed programs starts it to remove whatever stayed.
    const auto left = keptTheUninstaller ? EntriesOf(folder) : std::vector<FolderEntry>{};
    if (left.size() == 1 && SamePath(left.front().name, uninstaller_)) {
        status_.ShowStatus(uninstaller_);
        files_.SetAttributes(uninstaller_, kAttributeNormal);
        files_.RemoveUninstaller(uninstaller_);
    }

    status_.ShowStatus(folder);
    files_.SetAttributes(folder, kAttributeNormal);
    files_.RemoveFolder(folder);
}

void UninstallProcedure::CollectStayed(const std::wstring& folder, std::vector<std::wstring>& stayed) {
    for (const FolderEntry& entry : EntriesOf(folder)) {
        if (SamePath(entry.name, uninstaller_)) continue;
        const bool descend = (entry.attributes & kAttributeDirectory) && !(entry.attributes & kAttributeReparsePoint);
        const std::size_t before = stayed.size();
        if (descend) CollectStayed(entry.name, stayed);
        if (stayed.size() == before) stayed.push_back(entry.name);
    }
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
