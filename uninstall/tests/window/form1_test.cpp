// The uninstall window, created in the test process over a file system in memory, and driven
// with real input.
#include "uninstall/win32/form1.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/core/install_layout.h"
#include "common/win32/window_text.h"
#include "keyboard/tests/support/system_state_guards.h"
#include "uninstall/core/command_line.h"
#include "uninstall/core/form1_layout.h"
#include "uninstall/tests/core/fake_file_system.h"
#include "uninstall/tests/core/folder_box_cases.h"
#include "tools/remote/keyboard_remote.h"
#include "tools/remote/synthetic_input.h"
#include "uninstall/win32/control_ids.h"

namespace vantrel::testing {
namespace {

const std::wstring kFolder(layout::kInstallFolder);
const std::wstring kShortcut = L"C:\\users\\person\\Desktop\\Vantrel.lnk";

class RecordingHost final : public win32::UninstallHost {
public:
    int ended = 0;
    std::vector<int> exitCodes;
    std::vector<std::wstring> reports;
    void ReportIncomplete(HWND, const std::wstring& message) override { reports.push_back(message); }
    void EndProgram(int exitCode) override {
        ++ended;
        exitCodes.push_back(exitCode);
    }
};

std::wstring TextOf(HWND hwnd) { return win32::WindowText(hwnd); }

RECT ChildRect(HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

COLORREF PixelOf(HWND hwnd, int x, int y) {
    HDC dc = ::GetDC(hwnd);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return colour;
}

class UninstallFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& file : layout::InstalledFiles()) files.AddFile(std::wstring(file.destination));
        files.AddFile(kFolder + L"\\sub\\deeper\\notes.txt", kAttributeReadOnly | kAttributeHidden);
        files.AddFile(kShortcut);
    }
    void TearDown() override {
        form.reset();
        Pump();
    }

    win32::Form1& Open() {
        form = std::make_unique<win32::Form1>(files, shell, programs, host);
        EXPECT_TRUE(form->Open());
        ::SetForegroundWindow(form->Hwnd());
        Pump();
        return *form;
    }

    // Synthesised input reaches the window through the system's queue a little later.
    static void Pump() { RunWaitingMessages(); }

    void Click(HWND hwnd) {
        ASSERT_TRUE(remote::ClickMiddleOf(hwnd));
        Pump();
    }

    void ExpectEverythingRemoved() {
        EXPECT_FALSE(files.Exists(kFolder));
        EXPECT_TRUE(files.Under(kFolder).empty());
        EXPECT_FALSE(files.Exists(kShortcut));
        EXPECT_TRUE(files.Exists(L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.OCX"));
    }

    FakeFileSystem files;
    FakeShell shell;
    FakeProgramsList programs;
    RecordingHost host;
    std::unique_ptr<win32::Form1> form;
};

TEST_F(UninstallFormTest, OnlyTheButtonIsInViewOfAFixedUntitledWindowCentredOnTheScreen) {
    win32::Form1& window = Open();
    const int dpi = window.Dpi();
    RECT client{};
    ::GetClientRect(window.Hwnd(), &client);
    EXPECT_EQ(client.right, TwipsToPixels(kUninstallClientWidthTwips, dpi));
    EXPECT_EQ(client.bottom, TwipsToPixels(kUninstallClientHeightTwips, dpi));
    EXPECT_EQ(TextOf(window.Hwnd()), L"");
    const LONG_PTR style = ::GetWindowLongPtrW(window.Hwnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

    RECT work{}, outer{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::GetWindowRect(window.Hwnd(), &outer);
    EXPECT_LE(std::abs((outer.left + outer.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((outer.top + outer.bottom) - (work.top + work.bottom)), 1);

    const PixelBox button = ToPixels(kCmdDeleteRect, dpi);
    const RECT buttonRect = ChildRect(window.CmdDelete());
    EXPECT_EQ(buttonRect.left, button.x);
    EXPECT_EQ(buttonRect.top, button.y);
    EXPECT_EQ(buttonRect.right - buttonRect.left, button.width);
    EXPECT_EQ(buttonRect.bottom - buttonRect.top, button.height);
    EXPECT_EQ(TextOf(window.CmdDelete()), L"Uninstall Vantrel");
    EXPECT_EQ(::GetFocus(), window.CmdDelete());

    // The folder box and the status label are there, below what the window shows.
    EXPECT_EQ(TextOf(window.TxtDir()), L"C:\\Program Files\\Vantrel");
    EXPECT_GE(ChildRect(window.TxtDir()).top, client.bottom);
    EXPECT_GE(ChildRect(window.LblStatus()).top, client.bottom);
    EXPECT_EQ(ChildRect(window.LblStatus()).left, ToPixels(kLblStatusRect, dpi).x);
    EXPECT_TRUE(::GetWindowLongPtrW(window.LblStatus(), GWL_STYLE) & WS_BORDER);
    EXPECT_EQ(TextOf(window.LblStatus()), L"");
}

TEST_F(UninstallFormTest, TheButtonWearsItsBoldFontAndItsColoursOnTheWindowsColour) {
    win32::Form1& window = Open();
    ::UpdateWindow(window.Hwnd());
    ::UpdateWindow(window.CmdDelete());
    LOGFONTW font{};
    ASSERT_TRUE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(window.CmdDelete(), WM_GETFONT, 0, 0)),
                             sizeof(font), &font));
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfHeight, -FontHeightPixels(kCmdDeleteFontHundredthsPt, window.Dpi()));

    // Colours of the scheme in use, whatever they are: made distinct here so that each shows.
    const int elements[] = {COLOR_MENUTEXT, COLOR_CAPTIONTEXT};
    const COLORREF saved[] = {::GetSysColor(COLOR_MENUTEXT), ::GetSysColor(COLOR_CAPTIONTEXT)};
    const COLORREF navy = RGB(0, 0, 128), yellow = RGB(255, 255, 0);
    const COLORREF distinct[] = {navy, yellow};
    ASSERT_TRUE(::SetSysColors(2, elements, distinct));
    ::RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const RECT button = ChildRect(window.CmdDelete());
    const COLORREF background = PixelOf(window.Hwnd(), 4, 4);
    const COLORREF face = PixelOf(window.CmdDelete(), 7, (button.bottom - button.top) / 2);
    ::SetSysColors(2, elements, saved);
    EXPECT_EQ(background, navy);
    EXPECT_EQ(face, yellow);
}

TEST_F(UninstallFormTest, AClickRemovesTheFolderAndTheShortcutThenEndsTheProgram) {
    win32::Form1& window = Open();
    Click(window.CmdDelete());
    ExpectEverythingRemoved();
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(host.exitCodes, std::vector<int>{kExitRemoved});
    EXPECT_TRUE(host.reports.empty()) << "nothing to say when all went";
    EXPECT_EQ(TextOf(window.LblStatus()), kFolder) << "the last path shown is the folder's";

    // The program ends after the first click; another one before it has gone does nothing.
    files.AddFile(kFolder + L"\\late.txt");
    Click(window.CmdDelete());
    EXPECT_TRUE(files.Exists(kFolder + L"\\late.txt"));
    EXPECT_EQ(host.ended, 1);
}

TEST_F(UninstallFormTest, SpaceOnTheButtonDoesWhatAClickDoes) {
    Open();
    ASSERT_TRUE(remote::PressKey(VK_SPACE));
    Pump();
    ExpectEverythingRemoved();
    EXPECT_EQ(host.ended, 1);
}

// Another program can change the folder box before the click: whatever it holds, only the
// install folder itself is removed, and the shortcut goes and the program ends as always.
TEST_F(UninstallFormTest, OnlyTheInstallFolderItselfIsRemovedWhateverTheFolderBoxHolds) {
    for (const auto& [box, removes] : kFolderBoxCases) {
        const std::string label(box.begin(), box.end());
        files = FakeFileSystem{};
        SetUp();
        AddBystanders(files);
        host.ended = 0;
        win32::Form1& window = Open();
        ::SendMessageW(window.TxtDir(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(box.c_str()));
        Click(window.CmdDelete());

        EXPECT_EQ(host.ended, 1) << label;
        EXPECT_FALSE(files.Exists(kShortcut)) << label;
        for (const std::wstring& bystander : kBystanders) EXPECT_TRUE(files.Exists(bystander)) << label;
        EXPECT_TRUE(files.Exists(L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.OCX")) << label;
        EXPECT_EQ(files.Exists(kFolder), !removes) << label;
        if (!removes) {
            EXPECT_TRUE(files.Exists(kFolder + L"\\sub\\deeper\\notes.txt")) << label;
            EXPECT_TRUE(files.Exists(kFolder + L"\\Keyboard.exe")) << label;
        }
        form.reset();
        Pump();
    }
}

// A keyboard still running keeps its file: the person is told what stayed and how to finish,
// and the program ends with the code that says so.
TEST_F(UninstallFormTest, WhatStayedIsReportedOnceBeforeTheProgramEnds) {
    files.HoldOpen(kFolder + L"\\Keyboard.exe");
    win32::Form1& window = Open();
    Click(window.CmdDelete());
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_NE(host.reports[0].find(L"    " + kFolder + L"\\Keyboard.exe\r\n"), std::wstring::npos);
    EXPECT_NE(host.reports[0].find(L"uninstall Vantrel again"), std::wstring::npos);
    EXPECT_EQ(host.exitCodes, std::vector<int>{kExitSomethingStayed});
    EXPECT_TRUE(files.Exists(kFolder + L"\\Uninstall.exe"));
    EXPECT_TRUE(programs.listed);
}

TEST_F(UninstallFormTest, ClosingTheWindowEndsTheProgramAndRemovesNothing) {
    win32::Form1& window = Open();
    ::SendMessageW(window.Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(host.exitCodes, std::vector<int>{kExitCancelled});
    EXPECT_EQ(window.Hwnd(), nullptr);
    EXPECT_TRUE(files.Exists(kFolder + L"\\Keyboard.exe"));
    EXPECT_TRUE(files.Exists(kShortcut));
}

// The manifest built into the program: it deletes a folder under Program Files, and asks for
// the rights to.
TEST(UninstallProgramFile, ItsManifestAsksForAdministratorRights) {
    const std::wstring exe = remote::WindowsPathOf(VANTREL_PROGRAMS_DIR) + L"\\Uninstall.exe";
    HMODULE module = ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << "error " << ::GetLastError();
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(resource, nullptr);
    const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, resource)));
    const std::string manifest(bytes, ::SizeofResource(module, resource));
    EXPECT_NE(manifest.find(R"(<requestedExecutionLevel level="requireAdministrator")"), std::string::npos) << manifest;
    ::FreeLibrary(module);
}

}  // namespace
}  // namespace vantrel::testing
