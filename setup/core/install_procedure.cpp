#include "setup/core/install_procedure.h"

#include "common/core/install_layout.h"

namespace vantrel::setup {
namespace {

namespace layout = vantrel::layout;

std::wstring Joined(std::wstring_view a, std::wstring_view b) { return std::wstring(a) + std::wstring(b); }

void Install(const std::wstring& setupFolder, SetupSteps& steps, EventPump& pump, Clock& clock) {
    const auto copyItem = [&](const layout::InstalledFile& item) {
        steps.CopyItem(setupFolder + std::wstring(item.source), std::wstring(item.destination));
    };

    steps.SetButtonCaption(kCopyingCaption);
    steps.StartMinimized(setupFolder + Joined(layout::kSupportFolder, layout::kRuntimeSupportInstaller));
    PassEvents(pump);
    steps.FocusWindow();
    copyItem(layout::kInstalledFiles[0]);
    copyItem(layout::kInstalledFiles[1]);
    // By its full path in the system folder: a bare name would be searched for in the setup
    // folder first, where anyone could put a library of that name.
    steps.RegisterLibrary(Joined(layout::kSystemFolder, Joined(L"\\", layout::kRichTextLibrary)));
    const std::wstring installFolder(layout::kInstallFolder);
    if (!steps.FolderPresent(installFolder)) steps.CreateFolder(installFolder);
    Wait_Seconds(0.1f, pump, clock);
    for (std::size_t i = 2; i < layout::kInstalledFiles.size(); ++i) copyItem(layout::kInstalledFiles[i]);
    Wait_Seconds(1, pump, clock);
    steps.Create_ShortCut(LayoutShortcut(steps.DesktopFolder()));
    Wait_Seconds(1, pump, clock);
    steps.ShowDesktop();
}

}  // namespace

Shortcut LayoutShortcut(const std::wstring& desktopFolder) {
    const std::wstring program = Joined(layout::kInstallFolder, Joined(L"\\", layout::kProgramFileName));
    Shortcut shortcut;
    shortcut.file = desktopFolder + L"\\" + Joined(layout::kShortcutName, layout::kShortcutExtension);
    shortcut.target = program;
    shortcut.workingFolder = std::wstring(layout::kInstallFolder);
    shortcut.windowStyle = layout::kShortcutWindowStyle;
    shortcut.iconFile = program;
    shortcut.iconIndex = layout::kShortcutIconIndex;
    return shortcut;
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
