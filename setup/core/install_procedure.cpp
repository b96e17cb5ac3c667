#include "setup/core/install_procedure.h"

#include "common/core/install_layout.h"

namespace vantrel::setup {
namespace {

namespace layout = vantrel::layout;

std::wstring Joined(std::wstring_view a, std::wstring_view b) { return std::wstring(a) + std::wstring(b); }

void Install(const std::wstring& setupFolder, SetupSteps& steps, EventPump& pump, Clock& clock) {
    const auto& files = layout::InstalledFiles();
    const auto copyItem = [&](const layout::InstalledFile& item) {
        steps.CopyItem(setupFolder + item.source, item.destination);
    };

    steps.SetButtonCaption(kCopyingCaption);
    steps.StartMinimized(setupFolder + Joined(layout::kSupportFolder, layout::kRuntimeSupportInstaller));
    PassEvents(pump);
    steps.FocusWindow();
    const std::size_t systemFiles = layout::kSystemFiles.size();
    for (std::size_t i = 0; i < systemFiles; ++i) copyItem(files[i]);
    // By its full path in the system folder: a bare name would be searched for in the setup
    // folder first, where anyone could put a library of that name.
    steps.RegisterLibrary(Joined(layout::kSystemFolder, Joined(L"\\", layout::kRichTextLibrary)));
    const std::wstring installFolder(layout::kInstallFolder);
    if (!steps.FolderPresent(installFolder)) steps.CreateFolder(installFolder);
    Wait_Seconds(0.1f, pump, clock);
    for (std::size_t i = systemFiles; i < files.size(); ++i) copyItem(files[i]);
    Wait_Seconds(1, pump, clock);
    steps.Create_ShortCut(LayoutShortcut(steps.DesktopFolder()));
    steps.Create_ShortCut(LayoutShortcut(steps.StartMenuFolder()));
    // Listed among the installed programs, with what was installed measured.
    std::uint64_t installedBytes = 0;
    for (const auto& item : files)
        if (item.destination.starts_with(installFolder + L"\\")) installedBytes += steps.FileSize(item.destination);
    steps.RegisterUninstall(LayoutUninstallEntry(steps.ProductVersion(), installedBytes));
    Wait_Seconds(1, pump, clock);
    steps.ShowDesktop();
}

}  // namespace

Shortcut LayoutShortcut(const std::wstring& folder) {
    const std::wstring program = layout::ProgramPath();
    Shortcut shortcut;
    shortcut.file = layout::ShortcutPath(folder);
    shortcut.target = program;
    shortcut.workingFolder = std::wstring(layout::kInstallFolder);
    shortcut.windowStyle = layout::kShortcutWindowStyle;
    shortcut.iconFile = program;
    shortcut.iconIndex = layout::kShortcutIconIndex;
    return shortcut;
}

UninstallEntry LayoutUninstallEntry(const std::wstring& version, std::uint64_t installedBytes) {
    UninstallEntry entry;
    entry.displayName = std::wstring(layout::kDisplayName);
    entry.displayVersion = version;
    entry.publisher = std::wstring(layout::kPublisher);
    entry.displayIcon = layout::ProgramPath();
    entry.installLocation = std::wstring(layout::kInstallFolder);
    entry.uninstallString = L"\"" + layout::UninstallerPath() + L"\"";
    entry.estimatedSizeKiB = static_cast<std::uint32_t>((installedBytes + 1023) / 1024);
    return entry;
}

InstallResult RunInstall(const std::wstring& setupFolder, SetupSteps& steps, EventPump& pump, Clock& clock) {
    try {
        Install(setupFolder, steps, pump, clock);
        return {InstallOutcome::Finished, std::nullopt};
    } catch (const SetupError& error) {
        return {InstallOutcome::Failed, error};
    } catch (const InstallStopped&) {
        return {InstallOutcome::Stopped, std::nullopt};
    }
}

}  // namespace vantrel::setup
