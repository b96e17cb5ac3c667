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

std::wstring Lowered(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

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

// The Start menu's programs folder of every user.
std::wstring StartMenuFolder() {
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, folder);
    return folder;
}

// The entry in the list of installed programs, as the system's Apps & features reads it: in the
// 32-bit programs' view of HKEY_LOCAL_MACHINE.
class ProgramsListEntry {
public:
    ProgramsListEntry() {
        HKEY opened = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, std::wstring(layout::kUninstallKey).c_str(), 0,
                            KEY_QUERY_VALUE | KEY_WOW64_32KEY, &opened) == ERROR_SUCCESS)
            key_.reset(opened);
    }
    bool Exists() const { return static_cast<bool>(key_); }
    std::wstring Text(const wchar_t* name) const {
        wchar_t value[512] = {};
        DWORD size = sizeof(value);
        if (!key_ || ::RegGetValueW(key_.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
            return L"(none)";
        return value;
    }
    DWORD Number(const wchar_t* name) const {
        DWORD value = 0, size = sizeof(value);
        if (!key_ || ::RegGetValueW(key_.get(), nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
            return 0xFFFFFFFF;
        return value;
    }

private:
    win32::unique_hkey key_;
};

// The files Windows is to delete at its next start, as MoveFileEx(..., MOVEFILE_DELAY_UNTIL_REBOOT)
// leaves them, lower-cased.
std::wstring FilesToDeleteAtNextStart() {
    std::wstring pending(64 * 1024, L'\0');
    DWORD size = static_cast<DWORD>(pending.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager",
                       L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr, pending.data(), &size) != ERROR_SUCCESS)
        return {};
    pending.resize(size / sizeof(wchar_t));
    for (wchar_t& c : pending)
        if (c == L'\0') c = L'|';
    return Lowered(pending);
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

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

    // Removed as Apps & features removes it: its uninstall string run, the window's button clicked.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::wstring commandLine = uninstallString;
    ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, L"C:\\", &startup,
                                 &started))
        << "error " << ::GetLastError();
    ::CloseHandle(started.hThread);
    const win32::unique_handle installedUninstaller(started.hProcess);
    HWND window = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (window = ::FindWindowW(kUninstallClassName, nullptr)) != nullptr; }));
    ASSERT_NE(window, nullptr);
    DWORD copyId = 0;
    ::GetWindowThreadProcessId(window, &copyId);
    EXPECT_NE(copyId, started.dwProcessId) << "the installed uninstaller hands over to a copy of itself";
    const win32::unique_handle copy(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, copyId));
    ASSERT_TRUE(copy);
    wchar_t copyPath[MAX_PATH] = {};
    DWORD copyPathLength = MAX_PATH;
    ::QueryFullProcessImageNameW(copy.get(), 0, copyPath, &copyPathLength);
    ASSERT_TRUE(ClickButton(window, kCmdDeleteId));
    EXPECT_EQ(::WaitForSingleObject(copy.get(), kTimeoutMs), WAIT_OBJECT_0);
    EXPECT_EQ(::WaitForSingleObject(installedUninstaller.get(), kTimeoutMs), WAIT_OBJECT_0);

    EXPECT_FALSE(Exists(folder)) << PathsUnder(folder).size() << " entries left";
    EXPECT_FALSE(Exists(desktopShortcut));
    EXPECT_FALSE(Exists(startMenuShortcut));
    EXPECT_FALSE(ProgramsListEntry().Exists());
    const std::wstring copyName = Lowered(copyPath);
    EXPECT_TRUE(!Exists(copyName) || FilesToDeleteAtNextStart().find(copyName) != std::wstring::npos)
        << "the copy " << std::string(copyName.begin(), copyName.end()) << " goes at the next start";
}

}  // namespace
}  // namespace vantrel::testing
