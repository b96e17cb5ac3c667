// The uninstall window: one button that removes the install folder and the desktop shortcut
// and ends the program; a removal that leaves anything behind says so first. The folder box and
// the status label lie below the visible area.
#pragma once

#include <windows.h>

#include <string>

#include "common/win32/base_window.h"
#include "common/win32/handles.h"
#include "uninstall/core/uninstall_procedure.h"

namespace vantrel::win32 {

// What the window takes from the program around it.
class UninstallHost {
public:
    // Shows the message that something stayed; returns once the person has seen it.
    virtual void ReportIncomplete(HWND owner, const std::wstring& message) = 0;
    // The uninstall has run, or the window was closed: the program ends now with `exitCode`.
    virtual void EndProgram(int exitCode) = 0;

protected:
    ~UninstallHost() = default;
};

class Form1 : public BaseWindow<Form1>, public StatusDisplay {
public:
    Form1(FileSystem& files, Shell& shell, ProgramsList& programs, UninstallHost& host);

    // Creates the window centred on the screen and shows it. False when it could not be made.
    bool Open();

    // Removes `folder` with everything in it, showing each path on the status label.
    void RemoveFolderTree(const std::wstring& folder);

    HWND CmdDelete() const { return cmdDelete_; }
    HWND TxtDir() const { return txtDir_; }
    HWND LblStatus() const { return lblStatus_; }
    int Dpi() const { return dpi_; }

    void ShowStatus(const std::wstring& text) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool OnCreate();
    void OnActivate(WPARAM wParam);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void OnDrawItem(const DRAWITEMSTRUCT& item) const;
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnDestroy();
    void OnCmdDeleteClick();

    void LayOut();
    SIZE OuterSize(int dpi) const;

    UninstallHost& host_;
    UninstallProcedure procedure_;
    int dpi_ = 96;
    bool clicked_ = false;  // the program ends after the first click; later ones do nothing
    int exitCode_;          // until the click: closed without removing anything
    unique_hfont buttonFont_;
    // Child windows belong to this window and go with it.
    HWND cmdDelete_ = nullptr;
    HWND txtDir_ = nullptr;
    HWND lblStatus_ = nullptr;
};

}  // namespace vantrel::win32
