// Vantrel's whole life on one fresh system, as a person goes through it: setup.exe from the
// medium installs, the keyboard is started as its desktop shortcut starts it, letters are typed
// with clicks and copied, a message pasted in gets its Polish letters back and is copied,
// Uninstall.exe from the medium removes it all. Afterwards nothing of
// Vantrel is left but the rich-text control's two files in the system folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <set>
#include <shlobj.h>
#include <string>

#include "common/core/install_layout.h"
#include "common/win32/dpi.h"
#include "common/win32/handles.h"
#include "keyboard/core/key_table.h"
#include "keyboard/core/window_geometry.h"
#include "keyboard/win32/control_ids.h"
#include "setup/support/richtx32_class.h"
#include "setup/win32/setup_ids.h"
#include "tools/remote/keyboard_remote.h"
#include "tools/remote/synthetic_input.h"
#include "uninstall/tests/e2e/installed_tree.h"
#include "uninstall/tests/e2e/program_driver.h"
#include "uninstall/win32/control_ids.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using remote::LaunchedProgram;

constexpr DWORD kTimeoutMs = 120000;

fs::path Medium() { return fs::path(remote::WindowsPathOf(VANTREL_MEDIUM_DIR)); }

// Every file and folder on drive C:, by lower-cased path.
std::set<std::wstring> DriveC() {
    std::set<std::wstring> paths;
    for (const std::wstring& path : PathsUnder(L"C:")) paths.insert(Lowered(path));
    return paths;
}

template <typename Ready>
bool WaitFor(Ready ready, DWORD timeoutMs = kTimeoutMs) {
    const double deadline = remote::NowMs() + timeoutMs;
    while (remote::NowMs() < deadline) {
        if (ready()) return true;
        ::Sleep(20);
    }
    return false;
}

// Starts a program of the medium, clicks its one button and waits for it to end by itself.
void RunFromMediumAndClick(const wchar_t* program, const wchar_t* className, int buttonId) {
    RunAndClick((Medium() / program).wstring(), Medium().wstring(), className, buttonId, kTimeoutMs);
}

// The middle of a picture key on the screen, as the keyboard window lays it out at its DPI.
POINT KeyMiddle(HWND keyboard, std::string_view id) {
    const PixelRect key = ScaleRect(FindKey(id)->rect, win32::WindowDpi(keyboard));
    POINT middle{key.x + key.width / 2, key.y + key.height / 2};
    ::ClientToScreen(keyboard, &middle);
    return middle;
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

bool RunningUnderWow64() {
    BOOL wow64 = FALSE;
    return ::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}

// Where the control was placed and registered: the system folder of 32-bit programs. Under
// WoW64 that folder is SysWOW64; the 64-bit System32, which 32-bit programs reach only as
// Sysnative, gets nothing.
void ExpectTheControlWhere32BitProgramsFindIt() {
    // This test is a 32-bit program under WoW64: its view of the registry is theirs. The library
    // names itself by the path it was loaded from, which the system may give by either name of
    // the 32-bit system folder.
    const std::wstring server = Lowered(RegisteredRichTextServer());
    EXPECT_TRUE(server == L"c:\\windows\\system32\\richtx32.ocx" ||
                (RunningUnderWow64() && server == L"c:\\windows\\syswow64\\richtx32.ocx"))
        << std::string(server.begin(), server.end());
    for (const wchar_t* name : {L"RICHTX32.OCX", L"RICHTX32.DEP"}) {
        EXPECT_TRUE(Exists(std::wstring(L"C:\\WINDOWS\\SYSTEM32\\") + name));
        if (RunningUnderWow64()) {
            EXPECT_TRUE(Exists(std::wstring(L"C:\\Windows\\SysWOW64\\") + name));
            EXPECT_FALSE(Exists(std::wstring(L"C:\\Windows\\Sysnative\\") + name));
        }
    }
}

bool PutOnClipboard(const std::wstring& text) {
    if (!::OpenClipboard(nullptr)) return false;
    ::EmptyClipboard();
    HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (data != nullptr) {
        std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(::GlobalLock(data)));
        ::GlobalUnlock(data);
        if (::SetClipboardData(CF_UNICODETEXT, data) == nullptr) ::GlobalFree(data);
    }
    ::CloseClipboard();
    return data != nullptr;
}

TEST(LifeCycle, SetupThenTypingAndCopyingThenUninstallLeavesOnlyTheRichTextControl) {
    const std::set<std::wstring> before = DriveC();

    ASSERT_NO_FATAL_FAILURE(RunFromMediumAndClick(L"setup.exe", setup::kSetupClassName, setup::kCommand1Id));
    ExpectTheControlWhere32BitProgramsFindIt();
    const std::wstring shortcut = DesktopFolder() + L"\\Vantrel.lnk";
    ASSERT_TRUE(Exists(shortcut));

    // The keyboard, started as the shortcut starts it.
    const ShortcutFields link = ReadShortcut(shortcut);
    EXPECT_EQ(Lowered(link.target), L"c:\\program files\\vantrel\\keyboard.exe");
    EXPECT_EQ(Lowered(link.workingFolder), L"c:\\program files\\vantrel");
    {
        LaunchedProgram keyboard(link.target, link.workingFolder);
        ASSERT_TRUE(keyboard.Started());
        HWND window = remote::WaitUntilReady(keyboard, kTimeoutMs);
        ASSERT_NE(window, nullptr) << "the installed keyboard found its snippet files";
        ::SetForegroundWindow(window);
        ::Sleep(200);
        const auto clickUntil = [&](std::string_view id, const std::wstring& expected) {
            return remote::ClickAt(KeyMiddle(window, id)) &&
                   WaitFor([&] { return remote::ControlText(window, kText1Id) == expected; }, 10000);
        };
        // Start-up ends by emptying the pane: a space typed and taken back shows it has. Typing
        // that fails is reported, and the life cycle goes on to the uninstall all the same.
        EXPECT_TRUE(clickUntil("R7C4", L" ") && clickUntil("R3C14", L""));

        // ż ó ł from the Polish-letter row, w from the letters; Caps Lock is off.
        std::wstring typed;
        for (const auto& [id, letter] : {std::pair{"R3C10", L'\u017C'}, std::pair{"R3C7", L'\u00F3'},
                                         std::pair{"R3C5", L'\u0142'}, std::pair{"R4C3", L'w'}}) {
            typed += letter;
            EXPECT_TRUE(clickUntil(id, typed))
                << id << ": the pane holds " << remote::ControlText(window, kText1Id).size() << " characters";
        }
        ASSERT_TRUE(remote::ClickAt(KeyMiddle(window, "R3C1")));  // Pl: copy the pane
        EXPECT_TRUE(WaitFor([&] { return ClipboardText() == L"\u017C\u00F3\u0142w"; }, 10000))
            << "the clipboard holds " << ClipboardText().size() << " characters";

        // A message typed elsewhere without Polish letters: pasted in, restored from the pane's
        // menu (Shift+F10, then R), copied with the other Pl key.
        const std::wstring message = L"Zazolc gesla jazn";
        const std::wstring restored = L"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144";
        ASSERT_TRUE(PutOnClipboard(message));
        ::SetForegroundWindow(window);
        ::Sleep(200);
        remote::PressKeyWith(VK_CONTROL, 'A');
        remote::PressKeyWith(VK_CONTROL, 'V');
        EXPECT_TRUE(WaitFor([&] { return remote::ControlText(window, kText1Id) == message; }, 10000));
        remote::PressKeyWith(VK_SHIFT, VK_F10);
        EXPECT_TRUE(WaitFor([&] { return remote::FindTopLevelWindow(keyboard.Id(), L"#32768") != nullptr; }, 10000))
            << "the pane's menu";
        remote::PressKey('R');
        EXPECT_TRUE(WaitFor([&] { return remote::ControlText(window, kText1Id) == restored; }, 10000))
            << "the pane holds " << remote::ControlText(window, kText1Id).size() << " characters";
        ASSERT_TRUE(remote::ClickAt(KeyMiddle(window, "R3C11")));  // the other Pl
        EXPECT_TRUE(WaitFor([&] { return ClipboardText() == restored; }, 10000));

        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(keyboard.WaitForExit(kTimeoutMs));
    }

    ASSERT_NO_FATAL_FAILURE(RunFromMediumAndClick(L"Uninstall.exe", kUninstallClassName, kCmdDeleteId));

    // What the system has now that it did not have before: the two files of the control.
    std::set<std::wstring> expected;
    for (const auto& file : layout::InstalledFiles()) {
        const std::wstring destination(file.destination);
        if (destination.starts_with(layout::kSystemFolder)) expected.insert(Lowered(destination));
    }
    ASSERT_EQ(expected.size(), 2u);
    if (RunningUnderWow64()) {
        // A 32-bit program on a 64-bit system sees them in both names of its system folder.
        for (const std::wstring& path : std::set<std::wstring>(expected))
            expected.insert(L"c:\\windows\\syswow64" + path.substr(path.rfind(L'\\')));
    }
    std::set<std::wstring> added;
    for (const std::wstring& path : DriveC())
        if (!before.count(path)) added.insert(path);
    EXPECT_EQ(added, expected);
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

std::string Narrow(const std::wstring& text) { return fs::path(text).string(); }

// What removing Vantrel through its entry showed and ended with.
struct EntryRun {
    DWORD exitCode = 0xFFFFFFFF;  // the installed uninstaller's, as Apps & features sees it
    std::wstring copyPath;       // the copy it handed over to
    std::wstring message;        // the message box the copy showed, if any (then dismissed)
};

// Removes Vantrel as Apps & features does: its uninstall string run, the window's button
// clicked; the installed uninstaller hands over to a copy of itself and waits for it.
EntryRun RemoveThroughTheEntry(const std::wstring& uninstallString) {
    EntryRun run;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::wstring commandLine = uninstallString;
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, L"C:\\", &startup,
                          &started)) {
        ADD_FAILURE() << "error " << ::GetLastError();
        return run;
    }
    ::CloseHandle(started.hThread);
    const win32::unique_handle installedUninstaller(started.hProcess);
    HWND window = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (window = ::FindWindowW(kUninstallClassName, nullptr)) != nullptr; }));
    if (window == nullptr) return run;
    DWORD copyId = 0;
    ::GetWindowThreadProcessId(window, &copyId);
    EXPECT_NE(copyId, started.dwProcessId) << "the installed uninstaller hands over to a copy of itself";
    const win32::unique_handle copy(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, copyId));
    if (!copy) {
        ADD_FAILURE() << "the copy cannot be opened";
        return run;
    }
    wchar_t copyPath[MAX_PATH] = {};
    DWORD copyPathLength = MAX_PATH;
    ::QueryFullProcessImageNameW(copy.get(), 0, copyPath, &copyPathLength);
    run.copyPath = copyPath;
    EXPECT_TRUE(ClickButton(window, kCmdDeleteId));
    // A message box on the way is read and dismissed.
    EXPECT_TRUE(WaitFor([&] {
        if (HWND box = remote::FindTopLevelWindow(copyId, L"#32770")) {
            run.message = remote::MessageBoxText(box);
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        return ::WaitForSingleObject(copy.get(), 0) == WAIT_OBJECT_0;
    }));
    EXPECT_EQ(::WaitForSingleObject(installedUninstaller.get(), kTimeoutMs), WAIT_OBJECT_0)
        << "the installed uninstaller ends after its copy";
    ::GetExitCodeProcess(installedUninstaller.get(), &run.exitCode);
    return run;
}

// After setup, Vantrel is where Windows users look for an installed program: in the Start menu,
// and in the list of installed programs, whose entry removes it all again.
TEST(LifeCycle, ListedAmongTheInstalledProgramsAndRemovedThroughTheEntry) {
    ASSERT_NO_FATAL_FAILURE(RunFromMediumAndClick(L"setup.exe", setup::kSetupClassName, setup::kCommand1Id));
    const std::wstring folder(layout::kInstallFolder);
    const std::wstring desktopShortcut = DesktopFolder() + L"\\Vantrel.lnk";
    const std::wstring startMenuShortcut = StartMenuFolder() + L"\\Vantrel.lnk";

    // Both shortcuts start the installed keyboard.
    for (const std::wstring& shortcut : {desktopShortcut, startMenuShortcut}) {
        const ShortcutFields link = ReadShortcut(shortcut);
        EXPECT_EQ(Lowered(link.target), L"c:\\program files\\vantrel\\keyboard.exe") << std::string(shortcut.begin(), shortcut.end());
        LaunchedProgram keyboard(link.target, link.workingFolder);
        ASSERT_TRUE(keyboard.Started());
        HWND window = remote::WaitUntilReady(keyboard, kTimeoutMs);
        ASSERT_NE(window, nullptr);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(keyboard.WaitForExit(kTimeoutMs));
    }

    // The entry, as Apps & features reads it.
    const ProgramsListEntry entry;
    ASSERT_TRUE(entry.Exists());
    EXPECT_EQ(entry.Text(L"DisplayName"), L"Vantrel");
    EXPECT_EQ(entry.Text(L"DisplayVersion"), std::wstring(VANTREL_VERSION_WIDE));
    EXPECT_EQ(entry.Text(L"Publisher"), L"Vantrel");
    EXPECT_EQ(entry.Text(L"DisplayIcon"), folder + L"\\Keyboard.exe");
    EXPECT_EQ(entry.Text(L"InstallLocation"), folder);
    const std::wstring uninstallString = entry.Text(L"UninstallString");
    EXPECT_EQ(uninstallString, Quoted(folder + L"\\Uninstall.exe"));
    EXPECT_EQ(entry.Number(L"NoModify"), 1u);
    EXPECT_EQ(entry.Number(L"NoRepair"), 1u);
    std::uintmax_t installed = 0;
    for (const std::wstring& path : PathsUnder(folder)) installed += fs::file_size(path);
    EXPECT_EQ(entry.Number(L"EstimatedSize"), (installed + 1023) / 1024);

    EXPECT_EQ(entry.Text(L"QuietUninstallString"), Quoted(folder + L"\\Uninstall.exe") + L" /quiet");

    // Removed as Apps & features removes it: its uninstall string run, the window's button clicked.
    const EntryRun run = RemoveThroughTheEntry(uninstallString);
    EXPECT_EQ(run.exitCode, 0u);

    EXPECT_FALSE(Exists(folder)) << PathsUnder(folder).size() << " entries left";
    EXPECT_FALSE(Exists(desktopShortcut));
    EXPECT_FALSE(Exists(startMenuShortcut));
    EXPECT_FALSE(ProgramsListEntry().Exists());
    // Left for the next start of Windows: the copy, the installed uninstaller it moved beside
    // itself, their folder; nothing else.
    const std::wstring copyFolder = run.copyPath.substr(0, run.copyPath.rfind(L'\\'));
    const std::wstring pending = FilesToDeleteAtNextStart();
    const std::vector<std::wstring> left = PathsUnder(copyFolder);
    EXPECT_EQ(left.size(), 2u) << "the copy and the installed uninstaller";
    for (const std::wstring& path : left)
        EXPECT_NE(pending.find(Lowered(path) + L"|"), std::wstring::npos) << Narrow(path);
    EXPECT_NE(pending.find(Lowered(copyFolder) + L"|"), std::wstring::npos) << Narrow(copyFolder);
}

// Apps & features removing Vantrel while its keyboard still runs: the keyboard's file cannot go.
// The person is told what stayed; the folder, the uninstaller and the entry stay, so that
// uninstalling again once the keyboard is closed finishes the job.
TEST(LifeCycle, RemovingWhileTheKeyboardRunsSaysWhatStayedAndAgainAfterItClosesRemovesAll) {
    ASSERT_NO_FATAL_FAILURE(RunFromMediumAndClick(L"setup.exe", setup::kSetupClassName, setup::kCommand1Id));
    const std::wstring folder(layout::kInstallFolder);
    const std::wstring uninstallString = ProgramsListEntry().Text(L"UninstallString");
    {
        LaunchedProgram keyboard(folder + L"\\Keyboard.exe", folder);
        ASSERT_NE(remote::WaitUntilReady(keyboard, kTimeoutMs), nullptr);

        const EntryRun first = RemoveThroughTheEntry(uninstallString);
        EXPECT_NE(first.exitCode, 0u) << "something stayed";
        EXPECT_NE(first.message.find(L"    " + folder + L"\\Keyboard.exe\r\n"), std::wstring::npos)
            << std::string(first.message.begin(), first.message.end());
        EXPECT_NE(first.message.find(L"uninstall Vantrel again"), std::wstring::npos);
        EXPECT_TRUE(ProgramsListEntry().Exists());
        EXPECT_TRUE(Exists(folder + L"\\Keyboard.exe"));
        EXPECT_TRUE(Exists(folder + L"\\Uninstall.exe")) << "the entry's uninstaller stays with what stayed";
        EXPECT_TRUE(keyboard.Running()) << "nobody stops the keyboard";
        ::PostMessageW(remote::FindTopLevelWindow(keyboard.Id(), kForm1ClassName), WM_CLOSE, 0, 0);
        ASSERT_TRUE(keyboard.WaitForExit(kTimeoutMs));
    }

    const EntryRun second = RemoveThroughTheEntry(uninstallString);
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_EQ(second.message, L"");
    EXPECT_FALSE(Exists(folder)) << PathsUnder(folder).size() << " entries left";
    EXPECT_FALSE(ProgramsListEntry().Exists());
}

// An administrator's deployment: setup.exe /quiet, and later the entry's QuietUninstallString,
// each run as a deployment tool runs it, its output read, its exit code awaited.
TEST(LifeCycle, InstalledQuietlyAndRemovedQuietlyThroughTheEntry) {
    const ProgramRun install = RunCaptured(Quoted((Medium() / L"setup.exe").wstring()) + L" /quiet", L"C:\\", kTimeoutMs);
    ASSERT_TRUE(install.ended) << install;
    EXPECT_EQ(install.exitCode, 0u) << install;
    EXPECT_FALSE(install.windowShown) << install;
    EXPECT_EQ(install.error, "");
    const std::wstring folder(layout::kInstallFolder);
    for (const auto& file : layout::InstalledFiles()) EXPECT_TRUE(Exists(file.destination)) << Narrow(file.destination);
    EXPECT_TRUE(Exists(DesktopFolder() + L"\\Vantrel.lnk"));
    EXPECT_TRUE(Exists(StartMenuFolder() + L"\\Vantrel.lnk"));
    const std::wstring quietUninstall = ProgramsListEntry().Text(L"QuietUninstallString");

    const ProgramRun removal = RunCaptured(quietUninstall, L"C:\\", kTimeoutMs);
    ASSERT_TRUE(removal.ended) << removal;
    EXPECT_EQ(removal.exitCode, 0u) << removal;
    EXPECT_FALSE(removal.windowShown) << removal;
    EXPECT_FALSE(Exists(folder)) << PathsUnder(folder).size() << " entries left";
    EXPECT_FALSE(Exists(DesktopFolder() + L"\\Vantrel.lnk"));
    EXPECT_FALSE(Exists(StartMenuFolder() + L"\\Vantrel.lnk"));
    EXPECT_FALSE(ProgramsListEntry().Exists());
}

TEST(LifeCycle, AQuietRemovalWhileTheKeyboardRunsEndsWithAnErrorThatNamesWhatStayed) {
    ASSERT_EQ(RunCaptured(Quoted((Medium() / L"setup.exe").wstring()) + L" /quiet", L"C:\\", kTimeoutMs).exitCode, 0u);
    const std::wstring folder(layout::kInstallFolder);
    const std::wstring quietUninstall = ProgramsListEntry().Text(L"QuietUninstallString");
    {
        LaunchedProgram keyboard(folder + L"\\Keyboard.exe", folder);
        ASSERT_NE(remote::WaitUntilReady(keyboard, kTimeoutMs), nullptr);
        const ProgramRun removal = RunCaptured(quietUninstall, L"C:\\", kTimeoutMs);
        ASSERT_TRUE(removal.ended) << removal;
        EXPECT_EQ(removal.exitCode, 1u) << removal;
        EXPECT_FALSE(removal.windowShown) << removal;
        EXPECT_NE(removal.error.find("C:\\Program Files\\Vantrel\\Keyboard.exe"), std::string::npos) << removal;
        EXPECT_TRUE(ProgramsListEntry().Exists());
        EXPECT_TRUE(Exists(folder + L"\\Uninstall.exe"));

        // Typed at a console: the copy that did the work writes there too.
        std::wstring console;
        const ProgramRun typed = RunAtAConsole(quietUninstall, L"C:\\", kTimeoutMs, console);
        EXPECT_EQ(typed.exitCode, 1u);
        EXPECT_NE(console.find(L"C:\\Program Files\\Vantrel\\Keyboard.exe"), std::wstring::npos) << Narrow(console);
        ::PostMessageW(remote::FindTopLevelWindow(keyboard.Id(), kForm1ClassName), WM_CLOSE, 0, 0);
        ASSERT_TRUE(keyboard.WaitForExit(kTimeoutMs));
    }
    const ProgramRun again = RunCaptured(quietUninstall, L"C:\\", kTimeoutMs);
    EXPECT_EQ(again.exitCode, 0u) << again;
    EXPECT_FALSE(Exists(folder));
    EXPECT_FALSE(ProgramsListEntry().Exists());
}

// A step late in setup fails for real (the Start menu's shortcut cannot be written: a folder
// stands under its name): what was installed is listed, and its entry removes it.
TEST(LifeCycle, AnInstallStoppedByItsStartMenuShortcutIsListedAndItsEntryRemovesIt) {
    const std::wstring blocker = StartMenuFolder() + L"\\Vantrel.lnk";
    MakeFolders(blocker);
    const ProgramRun install = RunCaptured(Quoted((Medium() / L"setup.exe").wstring()) + L" /quiet", L"C:\\", kTimeoutMs);
    ASSERT_TRUE(install.ended) << install;
    EXPECT_NE(install.exitCode, 0u) << install;
    EXPECT_NE(install.error.find("Vantrel.lnk"), std::string::npos) << install;
    const std::wstring folder(layout::kInstallFolder);
    EXPECT_TRUE(Exists(folder + L"\\Keyboard.exe"));
    ASSERT_TRUE(ProgramsListEntry().Exists()) << "what is installed is listed";

    const ProgramRun removal = RunCaptured(ProgramsListEntry().Text(L"QuietUninstallString"), L"C:\\", kTimeoutMs);
    EXPECT_EQ(removal.exitCode, 0u) << removal;
    EXPECT_FALSE(Exists(folder));
    EXPECT_FALSE(Exists(DesktopFolder() + L"\\Vantrel.lnk"));
    EXPECT_FALSE(ProgramsListEntry().Exists());
    EXPECT_TRUE(Exists(blocker)) << "a folder of someone else's is no shortcut of ours";
}

}  // namespace
}  // namespace vantrel::testing
