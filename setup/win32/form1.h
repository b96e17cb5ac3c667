// The setup window: one button that runs the install, two pictures, and the hidden text fields
// and file objects the install works with. While the install runs the window's events keep
// passing: a second click does nothing, and closing the window stops the install cleanly.
// For a quiet install the window is made but never shown, and the install starts at once.
#pragma once

#include <windows.h>

#include <string>

#include "common/win32/base_window.h"
#include "common/win32/handles.h"
#include "common/win32/window_text.h"
#include "setup/core/event_pump.h"
#include "setup/core/install_procedure.h"
#include "setup/win32/random.h"
#include "setup/win32/random_copy_files.h"

namespace vantrel::win32 {

// What the window takes from the program around it.
class SetupHost {
public:
    // The folder of the running setup program, with no trailing backslash.
    virtual std::wstring SetupFolder() = 0;
    // Shows the error that ended the install; returns once the person has seen it.
    virtual void ReportFailure(HWND owner, const std::wstring& message) = 0;
    // The window is gone; the program ends with `exitCode`.
    virtual void WindowClosed(int exitCode) = 0;

protected:
    ~SetupHost() = default;
};

class Form1 : public BaseWindow<Form1>, public setup::EventPump, private setup::SetupSteps {
public:
    explicit Form1(SetupHost& host, const setup::InstallOptions& options = {});
    ~Form1();

    // Creates the window at the centre of the screen and shows it; quiet, creates it hidden
    // and starts the install.
    bool Open();

    // Copies the file named in TxtSrc to the path in TxtDest by `rule`.
    void Copy_File(layout::CopyRule rule);
    // Fails, naming the destination, when copying by `rule` would replace a file that another
    // program holds.
    void CheckReplaceable(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule) override;
    void Wait_Seconds(float seconds);

    // setup::EventPump
    void DoEvents() override;
    void WaitForEvents(double seconds) override;
    bool StopRequested() const override { return stopRequested_; }

    bool Installing() const { return installing_; }
    HWND Command1() const { return command1_; }
    HWND Picture1() const { return picture1_; }
    HWND Picture2() const { return picture2_; }
    HWND TxtSrc() const { return txtSrc_; }
    HWND TxtDest() const { return txtDest_; }
    HWND Text1() const { return text1_; }
    Random& SrcFile() { return SrcFile_; }
    Random& DestFile() { return DestFile_; }
    int Dpi() const { return dpi_; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool OnCreate();
    void OnCommand(WPARAM wParam, LPARAM lParam);
    bool OnClose();
    void OnDrawItem(const DRAWITEMSTRUCT& item) const;
    void OnDestroy();
    void PaintBackground(HDC dc) const;
    void DrawCommand1(const DRAWITEMSTRUCT& item) const;
    void RunInstall();

    // setup::SetupSteps: the install's steps through this window and the system.
    void SetButtonCaption(const std::wstring& caption) override;
    void StartRuntimeSupport(const std::wstring& program, bool quiet) override;
    void FocusWindow() override;
    void CopyItem(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule) override;
    void RegisterLibrary(const std::wstring& path) override;
    bool FolderPresent(const std::wstring& path) override;
    void CreateFolder(const std::wstring& path) override;
    std::wstring DesktopFolder() override;
    std::wstring StartMenuFolder() override;
    void Create_ShortCut(const setup::Shortcut& shortcut) override;
    std::uint64_t FileSize(const std::wstring& path) override;
    std::wstring ProductVersion() override;
    void RegisterUninstall(const setup::UninstallEntry& entry) override;
    void ShowDesktop() override;

    SetupHost& host_;
    const setup::InstallOptions options_;
    Random SrcFile_;
    Random DestFile_;
    RandomCopyFiles files_{SrcFile_, DestFile_};
    setup::SteadyClock clock_;
    int dpi_ = 96;
    bool installing_ = false;     // clicked: later clicks do nothing
    bool installRunning_ = false;  // the install has started; it runs once
    bool stopRequested_ = false;
    int exitCode_ = 0;
    unique_hfont buttonFont_;
    unique_hbrush background_;
    HICON largeIcon_ = nullptr;   // shared icons from the program's resources: never destroyed
    HICON smallIcon_ = nullptr;
    // Child windows belong to this window and go with it.
    HWND command1_ = nullptr;
    HWND picture1_ = nullptr;
    HWND picture2_ = nullptr;
    HWND txtSrc_ = nullptr;
    HWND txtDest_ = nullptr;
    HWND text1_ = nullptr;
};

// Runs the window's events until the program is asked to end; the exit code.
int RunMessageLoop();

}  // namespace vantrel::win32
