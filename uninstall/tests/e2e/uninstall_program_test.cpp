// Uninstall.exe as a person runs it, each test in a Wine prefix of its own: an install in
// place, the program started, its button clicked, and what is left looked at afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/core/install_layout.h"
#include "tools/remote/keyboard_remote.h"
#include "uninstall/tests/e2e/installed_tree.h"
#include "uninstall/tests/e2e/program_driver.h"
#include "uninstall/win32/control_ids.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using remote::LaunchedProgram;

// The limit for one wait, not for a whole test: RunAndClick may use it once for the window and
// again for the end.
constexpr DWORD kTimeoutMs = 60000;
const std::wstring kFolder(layout::kInstallFolder);

fs::path BuiltPrograms() { return fs::path(remote::WindowsPathOf(VANTREL_PROGRAMS_DIR)); }

// There is no SetUp or TearDown. Each test lays out the files it needs, and the checks look at
// fixed places on the disk, so what an earlier test left in the same prefix would disturb them.
class UninstallProgram : public ::testing::Test {
protected:
    std::wstring Shortcut() const { return DesktopFolder() + L"\\Vantrel.lnk"; }

    // What setup leaves: the keyboard program and its 18 snippet files in the install folder,
    // the rich-text control in the system folder, the shortcut on the desktop.
    void InstallStandardLayout() {
        // The folder has to exist before the copies below, since copy_file does not create missing
        // folders.
        MakeFolders(kFolder);
        for (const auto& file : layout::InstalledFiles()) {
            const std::wstring destination(file.destination);
            // The part after the last backslash: a destination ending in `\Keyboard.exe` gives
            // `Keyboard.exe`, the name under which the file is looked for among the built
            // programs.
            const std::wstring name = destination.substr(destination.rfind(L'\\') + 1);
            // The backslash is part of the prefix, so a neighbouring folder whose name merely
            // begins like the install folder's does not count as inside it. ExpectSystemFolderKept
            // uses the same test turned round, and the two have to stay alike.
            if (destination.starts_with(kFolder + L"\\"))
                fs::copy_file(BuiltPrograms() / name, destination);
            else
                WriteFileWith(destination, "stays where it is");
        }
        WriteFileWith(Shortcut(), "shortcut");
    }

    // Starts Uninstall.exe from where it was built, clicks its button and waits for its end.
    void RunUninstallAndClick() {
        RunAndClick((BuiltPrograms() / L"Uninstall.exe").wstring(), BuiltPrograms().wstring(), kUninstallClassName,
                    kCmdDeleteId, kTimeoutMs);
    }

    void ExpectSystemFolderKept() {
        for (const auto& file : layout::InstalledFiles()) {
            const std::wstring destination(file.destination);
            if (!destination.starts_with(kFolder + L"\\")) {
                EXPECT_TRUE(Exists(destination)) << destination;
            }
        }
    }
};

TEST_F(UninstallProgram, AStandardInstallIsRemovedCompletely) {
    InstallStandardLayout();
    RunUninstallAndClick();
    EXPECT_FALSE(Exists(kFolder));
    EXPECT_FALSE(Exists(Shortcut()));
    EXPECT_TRUE(Exists(L"C:\\Program Files")) << "only the install folder goes";
    ExpectSystemFolderKept();
}

TEST_F(UninstallProgram, WithoutAnInstallFolderOnlyTheShortcutGoes) {
    WriteFileWith(Shortcut(), "shortcut");
    // A second file on the desktop shows that the shortcut is removed by itself and not along with
    // its neighbours.
    WriteFileWith(DesktopFolder() + L"\\Letter.txt", "someone else's");
    RunUninstallAndClick();
    EXPECT_FALSE(Exists(Shortcut()));
    EXPECT_TRUE(Exists(DesktopFolder() + L"\\Letter.txt"));
}

TEST_F(UninstallProgram, HiddenSystemAndReadOnlyFilesInFoldersNestedDeepGo) {
    InstallStandardLayout();
    std::wstring folder = kFolder;
    // `folder` grows with each pass, from `one` to `one\two` and on to `one\two\three\four`. Four
    // levels with four files each make 16 files on top of the standard install.
    for (const wchar_t* name : {L"one", L"two", L"three", L"four"}) {
        folder += L"\\";
        folder += name;
        MakeFolders(folder);
        WriteFileWith(folder + L"\\hidden.txt", "h", FILE_ATTRIBUTE_HIDDEN);
        WriteFileWith(folder + L"\\system.txt", "s", FILE_ATTRIBUTE_SYSTEM);
        WriteFileWith(folder + L"\\read-only.txt", "r", FILE_ATTRIBUTE_READONLY);
        WriteFileWith(folder + L"\\all.txt", "a",
                      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    }
    ::SetFileAttributesW((kFolder + L"\\one\\two").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    ::SetFileAttributesW((kFolder + L"\\Keyboard.exe").c_str(), FILE_ATTRIBUTE_READONLY);

    // Windows refuses to delete a read-only file as long as it has that attribute, so the removal
    // succeeds only if the uninstaller deals with the attributes at each depth.
    RunUninstallAndClick();
    EXPECT_FALSE(Exists(kFolder)) << "left: " << PathsUnder(kFolder).size() << " entries";
    EXPECT_FALSE(Exists(Shortcut()));
}

// The keyboard still running: its file stays, and with it the installed uninstaller (the
// entry's way to finish later); the person is told what stayed.
TEST_F(UninstallProgram, TheRunningKeyboardStaysWithTheUninstallerEverythingElseGoesAndItIsSaid) {
    InstallStandardLayout();
    MakeFolders(kFolder + L"\\sub");
    WriteFileWith(kFolder + L"\\sub\\notes.txt", "n");
    // Lives until the end of the test, so the installed Keyboard.exe is in use during the whole
    // uninstall.
    LaunchedProgram keyboard(kFolder + L"\\Keyboard.exe", kFolder);
    // Without this wait the uninstaller could be clicked before the keyboard is up, and the test
    // would depend on timing.
    ASSERT_NE(remote::WaitUntilReady(keyboard, kTimeoutMs), nullptr);

    // RunAndClick would not do here: it expects exit code 0 and does not answer the message box
    // this run brings up.
    const ProgramRun run = RunClickAndRead((BuiltPrograms() / L"Uninstall.exe").wstring(), BuiltPrograms().wstring(),
                                           kUninstallClassName, kCmdDeleteId, kTimeoutMs);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u);
    // Matched with its indent and line end, so the path has to stand as a line of its own and not
    // as the beginning of a longer one.
    EXPECT_NE(run.message.find(L"    " + kFolder + L"\\Keyboard.exe\r\n"), std::wstring::npos)
        << fs::path(run.message).string();
    // The whole list is compared, order included, which also shows that `sub`, its notes and the
    // other installed files are gone.
    EXPECT_EQ(PathsUnder(kFolder), (std::vector<std::wstring>{kFolder + L"\\Keyboard.exe", kFolder + L"\\Uninstall.exe"}));
    EXPECT_FALSE(Exists(Shortcut()));
    EXPECT_TRUE(keyboard.Running()) << "nobody stops the keyboard";
}

// For deployment: no window, the result in the exit code, what stayed on standard error.
TEST_F(UninstallProgram, QuietItRemovesWithNoWindowAndEndsWithZero) {
    InstallStandardLayout();
    const ProgramRun run =
        RunCaptured(L"\"" + (BuiltPrograms() / L"Uninstall.exe").wstring() + L"\" /quiet", BuiltPrograms().wstring(), kTimeoutMs);
    ASSERT_TRUE(run.ended) << run;
    EXPECT_EQ(run.exitCode, 0u) << run;
    EXPECT_FALSE(run.windowShown) << run;
    // Joined so that one check covers both streams: a quiet run that succeeds writes to neither.
    EXPECT_EQ(run.output + run.error, "");
    EXPECT_FALSE(Exists(kFolder));
    EXPECT_FALSE(Exists(Shortcut()));
    ExpectSystemFolderKept();
}

TEST_F(UninstallProgram, TheUsageGoesToStandardOutputAndAnUnknownArgumentRemovesNothing) {
    InstallStandardLayout();
    // All four cases run against the same install. The refused ones include a valid `/quiet`
    // before and after something unknown, so accepting the known part and going ahead would be
    // noticed by the checks below.
    ExpectUsageAnswers((BuiltPrograms() / L"Uninstall.exe").wstring(), BuiltPrograms().wstring(),
                       "Usage: Uninstall.exe [/quiet]",
                       {{L"/?", 0, true},
                        {L"/quiet /all", 87, false},
                        {L"/everything", 87, false},
                        {L"\"C:\\Program Files\\Vantrel\" /quiet", 87, false}},
                       kTimeoutMs);
    EXPECT_TRUE(Exists(kFolder + L"\\Keyboard.exe"));
    EXPECT_TRUE(Exists(Shortcut()));
}

TEST_F(UninstallProgram, AMissingShortcutIsNoHindrance) {
    InstallStandardLayout();
    ::DeleteFileW(Shortcut().c_str());
    // A shortcut of another name tells a removal by exact name from one that takes shortcuts in
    // general.
    WriteFileWith(DesktopFolder() + L"\\Other.lnk", "another program's");
    RunUninstallAndClick();
    EXPECT_FALSE(Exists(kFolder));
    EXPECT_TRUE(Exists(DesktopFolder() + L"\\Other.lnk"));
}

TEST_F(UninstallProgram, AHiddenShortcutStays) {
    InstallStandardLayout();
    ::SetFileAttributesW(Shortcut().c_str(), FILE_ATTRIBUTE_HIDDEN);
    // Expects exit code 0 too, so a hidden shortcut left on the desktop does not count as a failed
    // uninstall.
    RunUninstallAndClick();
    EXPECT_FALSE(Exists(kFolder));
    EXPECT_TRUE(Exists(Shortcut()));
}

TEST_F(UninstallProgram, ALinkInTheInstallFolderIsNotFollowedAndItsTargetKeepsEveryFile) {
    InstallStandardLayout();
    const std::wstring target = L"C:\\users\\Public\\Documents\\Letters";
    MakeFolders(target + L"\\2024");
    // Each file with the attributes it is given and must still have afterwards; 0 stands for
    // neither read-only nor hidden.
    const std::vector<std::pair<std::wstring, DWORD>> targetFiles = {
        {target + L"\\letter.rtf", 0},
        {target + L"\\read-only.rtf", FILE_ATTRIBUTE_READONLY},
        {target + L"\\2024\\hidden.rtf", FILE_ATTRIBUTE_HIDDEN},
    };
    for (const auto& [path, attributes] : targetFiles) WriteFileWith(path, "keep me", attributes);
    const std::wstring link = kFolder + L"\\Letters";
    // Asserted, because without the link the checks on the target would pass without testing
    // anything.
    ASSERT_TRUE(MakeUnixFolderLink(target, link));

    // Wine cannot remove such a link: it stays, and with it the folder that holds it and the
    // uninstaller, and the person is told.
    const ProgramRun run = RunClickAndRead((BuiltPrograms() / L"Uninstall.exe").wstring(), BuiltPrograms().wstring(),
                                           kUninstallClassName, kCmdDeleteId, kTimeoutMs);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.message.find(L"    " + link + L"\r\n"), std::wstring::npos) << fs::path(run.message).string();
    for (const auto& [path, attributes] : targetFiles) {
        EXPECT_EQ(ReadWholeFile(path), "keep me") << path;
        // The mask leaves out attributes the system may set by itself, such as archive: a
        // read-only file reported as 0x21 is compared as 0x21 & 0x3 = 0x1.
        EXPECT_EQ(AttributesOf(path) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), attributes) << path;
    }
    // The link is listed but nothing below it, so PathsUnder does not go through it either. The
    // other installed files are gone although the folder stays.
    EXPECT_EQ(PathsUnder(kFolder), (std::vector<std::wstring>{link, kFolder + L"\\Uninstall.exe"}));
    EXPECT_FALSE(Exists(Shortcut()));
}

// Another program empties the folder box, or points it at the root of the drive, before the
// click: no file outside the install layout is touched, and the install folder stays too, which
// the uninstaller says.
TEST_F(UninstallProgram, AFolderBoxChangedByAnotherProgramRemovesNothingButTheShortcut) {
    // One install serves all three passes, since the install folder is expected to survive each of
    // them.
    InstallStandardLayout();
    MakeFolders(L"C:\\Canaries\\nested");
    const std::vector<std::wstring> canaries = {L"C:\\canary.txt", L"C:\\Canaries\\canary.txt",
                                                L"C:\\Canaries\\nested\\canary.txt"};
    for (const std::wstring& canary : canaries) WriteFileWith(canary, "still here");
    for (const std::wstring box : {L"", L"C:\\", L"C:\\Canaries"}) {
        const std::string label(box.begin(), box.end());
        // The previous pass removed the shortcut, so it is put back; otherwise the check at the
        // end of this pass would prove nothing.
        if (!Exists(Shortcut())) WriteFileWith(Shortcut(), "shortcut");

        // Driven step by step instead of through RunClickAndRead, because the box has to be
        // changed after the window appears and before the click.
        LaunchedProgram uninstall((BuiltPrograms() / L"Uninstall.exe").wstring(), BuiltPrograms().wstring());
        ASSERT_TRUE(uninstall.Started()) << "error " << ::GetLastError();
        HWND window = WaitForWindow(uninstall, kUninstallClassName, kTimeoutMs);
        ASSERT_NE(window, nullptr);
        ::SendMessageW(::GetDlgItem(window, kTxtDirId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(box.c_str()));
        // Read back before the click, so that a text that did not arrive cannot pass for an
        // uninstaller that ignored it.
        ASSERT_EQ(remote::ControlText(window, kTxtDirId), box);
        ASSERT_TRUE(ClickButton(window, kCmdDeleteId));
        HWND message = remote::WaitForMessageBox(uninstall.Id(), kTimeoutMs);
        ASSERT_NE(message, nullptr) << label;
        // The line end directly after the folder means the folder itself is named, not just a file
        // in it.
        EXPECT_NE(remote::MessageBoxText(message).find(L"    " + kFolder + L"\r\n"), std::wstring::npos) << label;
        ::PostMessageW(message, WM_COMMAND, IDOK, 0);
        // Starts at 0 while 1 is expected, so a code that was never filled in cannot pass.
        DWORD exitCode = 0;
        ASSERT_TRUE(uninstall.WaitForExit(kTimeoutMs, &exitCode)) << label;
        EXPECT_EQ(exitCode, 1u) << label;

        // The canaries lie in the drive's root, in a folder and one level below it, so a removal
        // starting from either of the drive paths put into the box would be seen by its missing
        // files.
        for (const std::wstring& canary : canaries) EXPECT_EQ(ReadWholeFile(canary), "still here") << label;
        EXPECT_TRUE(Exists(kFolder + L"\\Keyboard.exe")) << label;
        EXPECT_FALSE(Exists(Shortcut())) << label;
        ExpectSystemFolderKept();
    }
}

}  // namespace
}  // namespace vantrel::testing
