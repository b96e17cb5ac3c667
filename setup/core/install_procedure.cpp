#include "setup/core/install_procedure.h"

#include "common/core/install_layout.h"

namespace vantrel::setup {
namespace {

namespace layout = vantrel::layout;

std::wstring Joined(std::wstring_view a, std::wstring_view b) { return std::wstring(a) + std::wstring(b); }

void Install(const std::wstring& setupFolder, SetupSteps& steps, EventPump& pump, Clock& clock,
             const InstallOptions& options) {
    const auto& files = layout::InstalledFiles();
    const auto source = [&](const layout::InstalledFile& item) { return setupFolder + item.source; };
    const auto copyItem = [&](const layout::InstalledFile& item) {
        steps.CopyItem(source(item), item.destination, item.rule);
    };
    // The pauses let a person see the steps; a deployment has no one watching.
    const auto pause = [&](float seconds) {
        if (!options.quiet) Wait_Seconds(seconds, pump, clock);
    };

    steps.SetButtonCaption(kCopyingCaption);
    steps.StartRuntimeSupport(setupFolder + Joined(layout::kSupportFolder, layout::kRuntimeSupportInstaller),
                              options.quiet);
    PassEvents(pump);
    if (!options.quiet) steps.FocusWindow();
    for (const auto& item : files)
        if (!layout::InInstallFolder(item.destination)) copyItem(item);
    // By its full path in the system folder: a bare name would be searched for in the setup
    // folder first, where anyone could put a library of that name.
    steps.RegisterLibrary(Joined(layout::kSystemFolder, Joined(L"\\", layout::kRichTextLibrary)));
    const std::wstring installFolder(layout::kInstallFolder);
    if (!steps.FolderPresent(installFolder)) steps.CreateFolder(installFolder);
    for (const auto& item : files)
        if (layout::InInstallFolder(item.destination)) steps.CheckReplaceable(source(item), item.destination, item.rule);
    pause(0.1f);
    for (const auto& item : files) {
        if (!layout::InInstallFolder(item.destination)) continue;
        copyItem(item);
        if (item.destination == layout::UninstallerPath()) {
            // Listed as soon as its uninstaller is in place, with the size of what it installs.
            std::uint64_t installedBytes = 0;
            for (const auto& installed : files)
                if (layout::InInstallFolder(installed.destination)) installedBytes += steps.FileSize(source(installed));
            steps.RegisterUninstall(LayoutUninstallEntry(steps.ProductVersion(), installedBytes));
        }
    }
    pause(1);
    steps.Create_ShortCut(LayoutShortcut(steps.DesktopFolder()));
    steps.Create_ShortCut(LayoutShortcut(steps.StartMenuFolder()));
    pause(1);
    if (!options.quiet) steps.ShowDesktop();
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
    entry.quietUninstallString = entry.uninstallString + L" " + std::wstring(layout::kQuietSwitch);
    entry.estimatedSizeKiB = static_cast<std::uint32_t>((installedBytes + 1023) / 1024);
    return entry;
}

InstallResult RunInstall(const std::wstring& setupFolder, SetupSteps& steps, EventPump& pump, Clock& clock,
                         const InstallOptions& options) {
    try {
        Install(setupFolder, steps, pump, clock, options);
        return {InstallOutcome::Finished, std::nullopt};
    } catch (const SetupError& error) {
        return {InstallOutcome::Failed, error};
    } catch (const InstallStopped&) {
        return {InstallOutcome::Stopped, std::nullopt};
    }
}

}  // namespace vantrel::setup
