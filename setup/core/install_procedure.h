// The install procedure run by the setup window's one button: the steps in their order, each
// through the window or the system. The first error ends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/core/install_layout.h"
#include "setup/core/event_pump.h"
#include "setup/core/setup_error.h"

namespace vantrel::setup {

// The desktop shortcut as the shell is asked to write it.
struct Shortcut {
    std::wstring file;           // the desktop folder + "\" + name + ".lnk"
    std::wstring target;
    std::wstring workingFolder;
    int windowStyle = 0;
    std::wstring iconFile;       // the icon location is iconFile + "," + iconIndex
    int iconIndex = 0;
};

// The shortcut of the install layout, in `folder` (the desktop, the Start menu's programs).
Shortcut LayoutShortcut(const std::wstring& folder);

// The entry in the system's list of installed programs, as its values are written.
struct UninstallEntry {
    std::wstring displayName;
    std::wstring displayVersion;
    std::wstring publisher;
    std::wstring displayIcon;
    std::wstring installLocation;
    std::wstring uninstallString;  // the installed uninstaller, quoted
    std::wstring quietUninstallString;  // the same with the quiet switch, for deployment tools
    std::uint32_t estimatedSizeKiB = 0;
    // NoModify and NoRepair are 1: there is nothing to change or mend, only to remove.
};

// The entry of the install layout for `version`, `installedBytes` in the install folder.
UninstallEntry LayoutUninstallEntry(const std::wstring& version, std::uint64_t installedBytes);

// What the procedure does through the setup window and the system. Failures are thrown as
// SetupError; copies may also throw InstallStopped.
class SetupSteps {
public:
    virtual void SetButtonCaption(const std::wstring& caption) = 0;
    // Starts a program without waiting for it: with a minimised, active window, or, quiet,
    // hidden and given the quiet switch, so that it shows nothing.
    virtual void StartRuntimeSupport(const std::wstring& program, bool quiet) = 0;
    virtual void FocusWindow() = 0;
    // Fails, naming the destination, when copying by `rule` would replace a file that a
    // program holds open.
    virtual void CheckReplaceable(const std::wstring& source, const std::wstring& destination,
                                  layout::CopyRule rule) = 0;
    // Puts the paths in TxtSrc and TxtDest and copies by `rule`.
    virtual void CopyItem(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule) = 0;
    // Loads the library at `path` and calls its DllRegisterServer; a failure it answers fails.
    virtual void RegisterLibrary(const std::wstring& path) = 0;
    // A file or folder of that name that is neither hidden nor a system one.
    virtual bool FolderPresent(const std::wstring& path) = 0;
    virtual void CreateFolder(const std::wstring& path) = 0;
    // The current user's desktop folder, kept in Text1.
    virtual std::wstring DesktopFolder() = 0;
    // The Start menu's programs folder of every user.
    virtual std::wstring StartMenuFolder() = 0;
    virtual void Create_ShortCut(const Shortcut& shortcut) = 0;
    // The size of a file in bytes, 0 when it is not there.
    virtual std::uint64_t FileSize(const std::wstring& path) = 0;
    // The version of this setup, as its version resource gives it.
    virtual std::wstring ProductVersion() = 0;
    // Writes the entry into the system's list of installed programs.
    virtual void RegisterUninstall(const UninstallEntry& entry) = 0;
    // Asks the taskbar to minimise every window, so that the desktop shows.
    virtual void ShowDesktop() = 0;

protected:
    ~SetupSteps() = default;
};

enum class InstallOutcome { Finished, Failed, Stopped };

struct InstallResult {
    InstallOutcome outcome = InstallOutcome::Finished;
    std::optional<SetupError> error;  // when Failed
};

inline constexpr wchar_t kCopyingCaption[] = L"Copying Files";

struct InstallOptions {
    // Run for an administrator's deployment: no window in view, none of the pauses that let a
    // person see the progress, the focus and the desktop left as they are.
    bool quiet = false;
};

// Runs the install from the medium in `setupFolder` (the folder of the running setup program,
// with no trailing backslash). Ends at the first error or when the window is closed.
//
// The order keeps every state it can stop in removable: the installed uninstaller is the first
// file put into the install folder and the entry in the list of installed programs follows it
// at once, so that from then on, whatever fails, the entry removes what is there. Before
// anything in the install folder is replaced, every file that is to be replaced is checked, so
// that an upgrade over a running keyboard stops with the old install as it was.
InstallResult RunInstall(const std::wstring& setupFolder, SetupSteps& steps, EventPump& pump, Clock& clock,
                         const InstallOptions& options = {});

}  // namespace vantrel::setup
