// setup.exe as a person runs it, from a copy of the built medium, each test in a fresh Wine
// prefix: started as its own process, clicked, and its install looked at afterwards.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/core/install_layout.h"
#include "common/win32/handles.h"
#include "keyboard/win32/control_ids.h"
#include "setup/tests/window/temp_folder.h"
#include "setup/support/richtx32_class.h"
#include "setup/win32/setup_ids.h"
#include "setup/win32/system_message.h"
#include "tools/remote/keyboard_remote.h"
#include "uninstall/tests/e2e/installed_tree.h"
#include "uninstall/tests/e2e/program_driver.h"

namespace vantrel::setup::testing {
namespace {

namespace fs = std::filesystem;
using remote::LaunchedProgram;

constexpr DWORD kTimeoutMs = 60000;
const std::wstring kInstallFolder(layout::kInstallFolder);
const std::wstring kCallsFile = L"C:\\vantrel-richtx32-calls.txt";
const std::wstring kSystemOcx = L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.OCX";

// A copy of the built medium whose rich-text library notes each registration and where it
// was loaded from.
class Medium {
public:
    // `tag` names its folder: each medium of a test needs a tag of its own.
    explicit Medium(const std::wstring& tag = L"vantrel-medium") : folder_(tag) {
        fs::copy(remote::WindowsPathOf(VANTREL_MEDIUM_DIR), folder_.Path(), fs::copy_options::recursive);
        fs::copy_file(Recorder(), folder_.Path() / L"Support" / L"RICHTX32.OCX", fs::copy_options::overwrite_existing);
    }
    static fs::path Recorder() { return remote::WindowsPathOf(VANTREL_RECORDING_OCX); }
    // A library whose registration answers "access denied".
    void UseFailingLibrary() {
        fs::copy_file(remote::WindowsPathOf(VANTREL_FAILING_OCX), folder_.Path() / L"Support" / L"RICHTX32.OCX",
                      fs::copy_options::overwrite_existing);
    }
    std::wstring Path() const { return folder_.Path().wstring(); }
    std::wstring File(const std::wstring& relative) const { return Path() + relative; }
    std::wstring Setup() const { return File(L"\\setup.exe"); }

    // Another release: setup.exe and Uninstall.exe say `version` ("0.9.0" as 0, 9, 0) in their
    // version resources, which setup writes into the entry in the list of installed programs.
    void StampVersion(WORD major, WORD minor, WORD patch) {
        for (const wchar_t* program : {L"\\setup.exe", L"\\Uninstall.exe"}) {
            std::vector<std::uint8_t> bytes = ReadFileBytes(File(program));
            // VS_FIXEDFILEINFO, found by its signature: file and product version, high and low.
            const std::uint8_t signature[] = {0xBD, 0x04, 0xEF, 0xFE};
            const auto found = std::search(bytes.begin(), bytes.end(), std::begin(signature), std::end(signature));
            ASSERT_NE(found, bytes.end());
            const DWORD high = MAKELONG(minor, major), low = MAKELONG(0, patch);
            for (const std::size_t offset : {8, 16}) {
                std::memcpy(&*found + offset, &high, sizeof(high));
                std::memcpy(&*found + offset + 4, &low, sizeof(low));
            }
            WriteFileBytes(File(program), bytes);
        }
    }
    // Another keyboard (`extraBytes` more, which it carries without noticing), another lexicon
    // and another first snippet (the same letter, written otherwise).
    void ChangeFiles(std::size_t extraBytes, unsigned seed) {
        const auto append = [&](const std::wstring& relative, const std::vector<std::uint8_t>& tail) {
            std::vector<std::uint8_t> bytes = ReadFileBytes(File(relative));
            bytes.insert(bytes.end(), tail.begin(), tail.end());
            WriteFileBytes(File(relative), bytes);
        };
        append(L"\\Files\\Keyboard.exe", Pattern(extraBytes, seed));
        append(L"\\Files\\polish.lexicon", Pattern(64, seed));
        append(L"\\Files\\1.rtf", std::vector<std::uint8_t>(1 + seed % 7, '\n'));
    }

private:
    TempFolder folder_;
};

// A window of the class the taskbar has, to see the command setup sends it. Wine has a taskbar
// window of its own: this one stands above it, so that a search by class finds this first.
class FakeTaskbar {
public:
    FakeTaskbar() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &FakeTaskbar::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"Shell_TrayWnd";
        ::RegisterClassW(&wc);
        hwnd_ = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    }
    ~FakeTaskbar() { ::DestroyWindow(hwnd_); }
    HWND Hwnd() const { return hwnd_; }
    static inline std::vector<WPARAM> commands;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND && lParam == 0) commands.push_back(wParam);
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND hwnd_ = nullptr;
};

struct RunResult {
    bool ended = false;
    DWORD exitCode = 0;
    std::wstring message;  // the text of the message box shown, if any (then dismissed)
};

std::ostream& operator<<(std::ostream& out, const RunResult& run) {
    return out << "ended " << run.ended << ", exit code " << run.exitCode << ", message '"
               << std::filesystem::path(run.message).string() << "'";
}

// Lets this thread's windows (the fake taskbar) receive their messages meanwhile.
void PumpFor(DWORD ms) {
    const double deadline = remote::NowMs() + ms;
    MSG msg;
    while (remote::NowMs() < deadline) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

HWND WaitForSetupWindow(const LaunchedProgram& program) {
    const double deadline = remote::NowMs() + kTimeoutMs;
    while (remote::NowMs() < deadline && program.Running()) {
        if (HWND window = remote::FindTopLevelWindow(program.Id(), kSetupClassName)) return window;
        PumpFor(10);
    }
    return nullptr;
}

void Click(HWND window) { ::PostMessageW(::GetDlgItem(window, kCommand1Id), BM_CLICK, 0, 0); }

// Waits for the program to end; a message box on the way is read and dismissed.
RunResult WaitForEnd(const LaunchedProgram& program) {
    RunResult result;
    const double deadline = remote::NowMs() + kTimeoutMs;
    while (remote::NowMs() < deadline) {
        if (program.WaitForExit(0, &result.exitCode)) {
            result.ended = true;
            return result;
        }
        if (HWND box = remote::ShownMessageBox(program.Id())) {
            // A read that timed out (a busy, emulated machine) is tried again, not taken as empty.
            if (std::wstring text = remote::MessageBoxText(box); !text.empty()) {
                result.message = std::move(text);
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
        }
        PumpFor(20);
    }
    return result;
}

RunResult RunSetup(const Medium& medium) {
    LaunchedProgram program(medium.Setup(), medium.Path());
    if (!program.Started()) {
        ADD_FAILURE() << "setup.exe did not start: " << ::GetLastError();
        return {};
    }
    HWND window = WaitForSetupWindow(program);
    if (window == nullptr) {
        DWORD exitCode = 0;
        const bool ended = program.WaitForExit(0, &exitCode);
        ADD_FAILURE() << "no setup window; " << (ended ? "ended with " + std::to_string(exitCode) : "running");
        return {};
    }
    Click(window);
    return WaitForEnd(program);
}

std::wstring DesktopShortcut() {
    wchar_t desktop[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, desktop);
    return std::wstring(desktop) + L"\\Vantrel.lnk";
}

std::vector<std::wstring> RegistrationCalls() {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(kCallsFile);
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    std::vector<std::wstring> lines;
    for (std::size_t start = 0, end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Where the registering library was loaded from names the system folder, whichever way the
// system spells it.
bool LoadedFromSystemFolder(const std::wstring& call) {
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring path = call.substr(call.find(L' ') + 1);
    return lstrcmpiW(path.c_str(), kSystemOcx.c_str()) == 0 ||
           lstrcmpiW(path.c_str(), (std::wstring(system) + L"\\RICHTX32.OCX").c_str()) == 0;
}

void ExpectInstalledFrom(const Medium& medium, std::size_t count = layout::InstalledFiles().size()) {
    for (std::size_t i = 0; i < layout::InstalledFiles().size(); ++i) {
        const auto& item = layout::InstalledFiles()[i];
        const std::wstring destination(item.destination);
        if (i < count) {
            ASSERT_TRUE(Exists(destination)) << fs::path(destination).string();
            EXPECT_EQ(ReadFileBytes(destination), ReadFileBytes(medium.File(std::wstring(item.source))))
                << fs::path(destination).string();
        } else {
            EXPECT_FALSE(Exists(destination)) << fs::path(destination).string();
        }
        EXPECT_FALSE(Exists(destination + L".partial")) << fs::path(destination).string();
    }
}

class SetupProgram : public ::testing::Test {
protected:
    win32::com_apartment com;
    Medium medium;
};

std::string Narrow(const std::wstring& text) { return fs::path(text).string(); }

// setup.exe run by a script or deployment tool, its output read.
vantrel::testing::ProgramRun RunSetupWith(const Medium& medium, const std::wstring& arguments) {
    return vantrel::testing::RunCaptured(L"\"" + medium.Setup() + L"\" " + arguments, medium.Path(), kTimeoutMs);
}

// Every file of the install folder holds what it holds on one of the media, never anything else.
void ExpectEachInstalledFileFromOneOf(const Medium& older, const Medium& newer, std::size_t& fromNewer) {
    fromNewer = 0;
    for (const auto& item : layout::InstalledFiles()) {
        if (!layout::InInstallFolder(item.destination)) continue;
        const std::vector<std::uint8_t> installed = ReadFileBytes(item.destination);
        const bool isOld = installed == ReadFileBytes(older.File(item.source));
        const bool isNew = installed == ReadFileBytes(newer.File(item.source));
        EXPECT_TRUE(isOld || isNew) << Narrow(item.destination) << " holds " << installed.size() << " bytes";
        if (isNew && !isOld) ++fromNewer;
    }
}

FILETIME LastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

TEST_F(SetupProgram, AFreshInstallPlacesRegistersLinksShowsTheDesktopAndEnds) {
    FakeTaskbar taskbar;
    ASSERT_EQ(::FindWindowW(L"Shell_TrayWnd", nullptr), taskbar.Hwnd());
    FakeTaskbar::commands.clear();

    const RunResult run = RunSetup(medium);
    ASSERT_TRUE(run.ended) << "setup ends by itself";
    EXPECT_EQ(run.exitCode, 0u) << run;
    EXPECT_EQ(run.message, L"") << "no message on success";

    ExpectInstalledFrom(medium);
    const std::vector<std::wstring> calls = RegistrationCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].substr(0, 9), L"register ");
    EXPECT_TRUE(LoadedFromSystemFolder(calls[0])) << fs::path(calls[0]).string();
    EXPECT_TRUE(LoadedFromSystemFolder(L"register " + RegisteredRichTextServer())) << fs::path(RegisteredRichTextServer()).string();

    win32::com_ptr<IShellLinkW> link;
    ASSERT_HRESULT_SUCCEEDED(
        ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void()));
    ASSERT_HRESULT_SUCCEEDED(link.query<IPersistFile>()->Load(DesktopShortcut().c_str(), STGM_READ));
    wchar_t text[MAX_PATH] = {};
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    EXPECT_STREQ(text, L"C:\\Program Files\\Vantrel\\Keyboard.exe");
    link->GetWorkingDirectory(text, MAX_PATH);
    EXPECT_STREQ(text, L"C:\\Program Files\\Vantrel");
    int icon = -1;
    link->GetIconLocation(text, MAX_PATH, &icon);
    EXPECT_STREQ(text, L"C:\\Program Files\\Vantrel\\Keyboard.exe");
    EXPECT_EQ(icon, 0);
    // The window style as the file holds it: the header's show command, 4 bytes at offset 60.
    const std::vector<std::uint8_t> file = ReadFileBytes(DesktopShortcut());
    ASSERT_GE(file.size(), 64u);
    std::uint32_t showCommand = 0;
    std::memcpy(&showCommand, file.data() + 60, sizeof(showCommand));
    EXPECT_EQ(showCommand, 0u);

    PumpFor(200);
    EXPECT_EQ(FakeTaskbar::commands, std::vector<WPARAM>{419}) << "the desktop is brought into view";
}

TEST_F(SetupProgram, TheDesktopShortcutStartsTheInstalledKeyboard) {
    ASSERT_TRUE(RunSetup(medium).ended);
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof(open);
    open.fMask = SEE_MASK_NOCLOSEPROCESS;
    const std::wstring shortcut = DesktopShortcut();
    open.lpFile = shortcut.c_str();
    open.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(::ShellExecuteExW(&open));

    // The keyboard finds its snippet files beside itself in the install folder.
    HWND keyboard = nullptr;
    for (const double deadline = remote::NowMs() + kTimeoutMs; remote::NowMs() < deadline; PumpFor(50)) {
        keyboard = ::FindWindowW(kForm1ClassName, nullptr);
        if (keyboard != nullptr && remote::HoldersLoaded(keyboard)) break;
    }
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(remote::HoldersLoaded(keyboard));
    ::PostMessageW(keyboard, WM_CLOSE, 0, 0);
    if (open.hProcess != nullptr) {
        ::WaitForSingleObject(open.hProcess, kTimeoutMs);
        ::CloseHandle(open.hProcess);
    }
}

TEST_F(SetupProgram, ASecondRunCopiesNothingRegistersAgainAndWritesTheShortcutAnew) {
    ASSERT_TRUE(RunSetup(medium).ended);
    std::vector<FILETIME> written;
    for (const auto& item : layout::InstalledFiles()) written.push_back(LastWritten(item.destination));
    ASSERT_TRUE(::DeleteFileW(DesktopShortcut().c_str()));

    const RunResult second = RunSetup(medium);
    ASSERT_TRUE(second.ended);
    EXPECT_EQ(second.exitCode, 0u) << second;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const FILETIME now = LastWritten(layout::InstalledFiles()[i].destination);
        EXPECT_EQ(::CompareFileTime(&written[i], &now), 0) << Narrow(layout::InstalledFiles()[i].destination);
    }
    EXPECT_TRUE(Exists(DesktopShortcut()));
    EXPECT_EQ(RegistrationCalls().size(), 2u);
}

// Installing from a newer medium over an older install: what differs is replaced, what is the
// same stays as it was, and the list of installed programs shows the new version.
TEST_F(SetupProgram, InstallingFromANewerMediumUpgradesWhatDiffersAndTheEntryShowsTheNewVersion) {
    Medium older(L"vantrel-older-medium");
    older.StampVersion(0, 9, 0);
    older.ChangeFiles(4096, 3);
    ASSERT_EQ(RunSetup(older).exitCode, 0u);
    EXPECT_EQ(vantrel::testing::ProgramsListEntry().Text(L"DisplayVersion"), L"0.9.0");
    const std::wstring unchanged = kInstallFolder + L"\\2.rtf";
    const FILETIME before = LastWritten(unchanged);

    const RunResult upgrade = RunSetup(medium);
    ASSERT_TRUE(upgrade.ended);
    EXPECT_EQ(upgrade.exitCode, 0u) << upgrade;
    ExpectInstalledFrom(medium);
    const FILETIME after = LastWritten(unchanged);
    EXPECT_EQ(::CompareFileTime(&before, &after), 0) << "the same file is not written again";
    EXPECT_EQ(vantrel::testing::ProgramsListEntry().Text(L"DisplayVersion"), std::wstring(VANTREL_VERSION_WIDE));

    LaunchedProgram keyboard(kInstallFolder + L"\\Keyboard.exe", kInstallFolder);
    HWND window = remote::WaitUntilReady(keyboard, kTimeoutMs);
    ASSERT_NE(window, nullptr) << "the upgraded keyboard starts and finds its snippets";
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(keyboard.WaitForExit(kTimeoutMs));
}

// Setup ended for real in the middle of an upgrade (a power cut, a deployment tool that gives
// up): each installed name holds the old file or the new one, never a part of one, and
// running setup again completes the upgrade.
TEST_F(SetupProgram, SetupKilledDuringAnUpgradeLeavesEveryFileOldOrNewAndARerunCompletes) {
    ASSERT_EQ(RunSetupWith(medium, L"/quiet").exitCode, 0u);
    Medium newer(L"vantrel-newer-medium");
    newer.ChangeFiles(48 << 20, 5);

    LaunchedProgram program(newer.Setup(), newer.Path());
    HWND window = WaitForSetupWindow(program);
    ASSERT_NE(window, nullptr);
    Click(window);
    const std::wstring partial = kInstallFolder + L"\\Keyboard.exe.partial";
    bool caught = false;
    for (const double deadline = remote::NowMs() + kTimeoutMs; !caught && remote::NowMs() < deadline; ::Sleep(1)) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        caught = ::GetFileAttributesExW(partial.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeLow > (1u << 20);
    }
    ASSERT_TRUE(caught) << "the keyboard's copy was never seen under way";
    ASSERT_TRUE(::TerminateProcess(program.Process(), 9));
    ASSERT_TRUE(program.WaitForExit(kTimeoutMs));

    std::size_t fromNewer = 0;
    ExpectEachInstalledFileFromOneOf(medium, newer, fromNewer);
    EXPECT_GE(fromNewer, 2u) << "the snippet and the lexicon went before the keyboard";
    EXPECT_EQ(ReadFileBytes(kInstallFolder + L"\\Keyboard.exe"), ReadFileBytes(medium.File(L"\\Files\\Keyboard.exe")));

    const vantrel::testing::ProgramRun rerun = RunSetupWith(newer, L"/quiet");
    EXPECT_EQ(rerun.exitCode, 0u) << rerun;
    ExpectInstalledFrom(newer);
}

// What an administrator deploying to many machines runs: no window, the desktop left alone,
// the result in the exit code.
TEST_F(SetupProgram, AQuietInstallShowsNoWindowLeavesTheDesktopAloneAndEndsWithZero) {
    FakeTaskbar taskbar;
    FakeTaskbar::commands.clear();
    const vantrel::testing::ProgramRun run = RunSetupWith(medium, L"/quiet");
    ASSERT_TRUE(run.ended) << run;
    EXPECT_EQ(run.exitCode, 0u) << run;
    EXPECT_FALSE(run.windowShown) << run;
    EXPECT_EQ(run.output + run.error, "");
    ExpectInstalledFrom(medium);
    EXPECT_TRUE(Exists(DesktopShortcut()));
    const vantrel::testing::ProgramsListEntry entry;
    EXPECT_EQ(entry.Text(L"QuietUninstallString"), L"\"" + kInstallFolder + L"\\Uninstall.exe\" /quiet");
    PumpFor(200);
    EXPECT_TRUE(FakeTaskbar::commands.empty()) << "the administrator's windows stay as they are";
}

TEST_F(SetupProgram, TheUsageGoesToStandardOutputAndAnUnknownArgumentIsRefusedWithIt) {
    vantrel::testing::ExpectUsageAnswers(
        medium.Setup(), medium.Path(), "Usage: setup.exe [/quiet]",
        {{L"/?", 0, true}, {L"/silent", 87, false}, {L"/quiet /S", 87, false}, {L"D:\\elsewhere", 87, false}},
        kTimeoutMs);
    EXPECT_FALSE(Exists(kInstallFolder)) << "nothing is installed";
}

// Typed at a console, without redirection: what setup says reaches the console all the same.
TEST_F(SetupProgram, AtAConsoleTheUsageAndARefusalAppearThere) {
    for (const auto& [arguments, exitCode, shown] :
         {std::tuple{L"/?", 0u, L"Usage: setup.exe [/quiet]"}, std::tuple{L"/quiet /silent", 87u, L"Unknown argument: /silent"}}) {
        std::wstring console;
        const vantrel::testing::ProgramRun run = vantrel::testing::RunAtAConsole(
            L"\"" + medium.Setup() + L"\" " + arguments, medium.Path(), kTimeoutMs, console);
        ASSERT_TRUE(run.ended) << Narrow(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << Narrow(arguments);
        EXPECT_NE(console.find(shown), std::wstring::npos) << Narrow(console);
    }
    EXPECT_FALSE(Exists(kInstallFolder));
}

// Started from Explorer or the Run box, which have nowhere to print: the usage, and a refused
// argument, show in a message box.
TEST_F(SetupProgram, StartedFromExplorerTheUsageAndARefusalShowInAMessageBox) {
    for (const auto& [arguments, exitCode, shown] :
         {std::tuple{L"/?", 0u, L"Usage: setup.exe [/quiet]"}, std::tuple{L"/silent", 87u, L"Unknown argument: /silent"}}) {
        const vantrel::testing::ProgramRun run =
            vantrel::testing::RunFromExplorer(L"\"" + medium.Setup() + L"\" " + arguments, medium.Path(), kTimeoutMs);
        ASSERT_TRUE(run.ended) << Narrow(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << Narrow(arguments);
        EXPECT_TRUE(run.message.starts_with(shown)) << Narrow(run.message);
    }
    EXPECT_FALSE(Exists(kInstallFolder));
}

// An upgrade deployed while someone's keyboard still runs: the error's number and message reach
// the deployment tool, and the old install stays whole and listed, ready for a later run.
TEST_F(SetupProgram, AQuietUpgradeOverARunningKeyboardEndsWith45602AndKeepsTheOldInstallWhole) {
    Medium older(L"vantrel-older-medium");
    older.StampVersion(0, 9, 0);
    older.ChangeFiles(4096, 3);
    ASSERT_EQ(RunSetupWith(older, L"/quiet").exitCode, 0u);
    {
        LaunchedProgram keyboard(kInstallFolder + L"\\Keyboard.exe", kInstallFolder);
        ASSERT_NE(remote::WaitUntilReady(keyboard, kTimeoutMs), nullptr);

        const vantrel::testing::ProgramRun run = RunSetupWith(medium, L"/quiet");
        ASSERT_TRUE(run.ended) << run;
        EXPECT_EQ(run.exitCode, 45602u) << run;
        EXPECT_FALSE(run.windowShown) << run;
        EXPECT_NE(run.error.find("Error 45602"), std::string::npos) << run;
        EXPECT_NE(run.error.find("Error opening 'C:\\Program Files\\Vantrel\\Keyboard.exe'."), std::string::npos) << run;
        EXPECT_NE(run.error.find("close Vantrel, then run setup again"), std::string::npos) << run;
        std::size_t fromNewer = 0;
        ExpectEachInstalledFileFromOneOf(older, medium, fromNewer);
        EXPECT_EQ(fromNewer, 0u) << "nothing was replaced";
        EXPECT_EQ(vantrel::testing::ProgramsListEntry().Text(L"DisplayVersion"), L"0.9.0");
        ::PostMessageW(remote::FindTopLevelWindow(keyboard.Id(), kForm1ClassName), WM_CLOSE, 0, 0);
        ASSERT_TRUE(keyboard.WaitForExit(kTimeoutMs));
    }
    const vantrel::testing::ProgramRun later = RunSetupWith(medium, L"/quiet");
    EXPECT_EQ(later.exitCode, 0u) << later;
    ExpectInstalledFrom(medium);
    EXPECT_EQ(vantrel::testing::ProgramsListEntry().Text(L"DisplayVersion"), std::wstring(VANTREL_VERSION_WIDE));
}

TEST_F(SetupProgram, AMissingSnippetFileStopsTheInstallThereAndALaterRunFinishesIt) {
    const std::wstring missing = medium.File(L"\\Files\\66.rtf");
    const std::vector<std::uint8_t> kept = ReadFileBytes(missing);
    ASSERT_TRUE(::DeleteFileW(missing.c_str()));

    const RunResult failed = RunSetup(medium);
    ASSERT_TRUE(failed.ended);
    EXPECT_EQ(failed.exitCode, 1u) << failed;
    EXPECT_NE(failed.message.find(L"Error 53"), std::wstring::npos) << fs::path(failed.message).string();
    EXPECT_NE(failed.message.find(L"File not found: '" + missing + L"'"), std::wstring::npos)
        << fs::path(failed.message).string();
    ExpectInstalledFrom(medium, 17);  // the uninstaller, then up to 55.rtf
    EXPECT_FALSE(Exists(DesktopShortcut()));

    WriteFileBytes(missing, kept);
    const RunResult finished = RunSetup(medium);
    ASSERT_TRUE(finished.ended);
    EXPECT_EQ(finished.exitCode, 0u) << finished;
    EXPECT_EQ(finished.message, L"");
    ExpectInstalledFrom(medium);
    EXPECT_TRUE(Exists(DesktopShortcut()));
}

TEST_F(SetupProgram, AMissingRuntimeSupportInstallerStopsBeforeAnythingIsCopied) {
    const std::wstring installer = medium.File(L"\\Support\\RtSupport.exe");
    ASSERT_TRUE(::DeleteFileW(installer.c_str()));
    const RunResult run = RunSetup(medium);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u) << run;
    EXPECT_NE(run.message.find(L"Error 53"), std::wstring::npos);
    EXPECT_NE(run.message.find(installer), std::wstring::npos) << fs::path(run.message).string();
    ExpectInstalledFrom(medium, 0);
    EXPECT_FALSE(Exists(kInstallFolder));
    EXPECT_TRUE(RegistrationCalls().empty());
}

TEST_F(SetupProgram, ARegistrationThatFailsStopsTheInstallWithTheSystemsReason) {
    medium.UseFailingLibrary();
    const RunResult run = RunSetup(medium);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u) << run;
    EXPECT_NE(run.message.find(L"Error " + std::to_wstring(static_cast<std::int32_t>(E_ACCESSDENIED))),
              std::wstring::npos)
        << fs::path(run.message).string();
    EXPECT_NE(run.message.find(L"could not be registered"), std::wstring::npos) << fs::path(run.message).string();
    EXPECT_NE(run.message.find(win32::SystemMessageText(static_cast<std::uint32_t>(E_ACCESSDENIED))),
              std::wstring::npos)
        << fs::path(run.message).string();
    ExpectInstalledFrom(medium, 2);  // the control's two files, and nothing after them
    EXPECT_FALSE(Exists(kInstallFolder));
    EXPECT_FALSE(Exists(DesktopShortcut()));
}

TEST_F(SetupProgram, ALibraryPlantedBesideSetupIsNeverLoaded) {
    fs::copy_file(Medium::Recorder(), medium.File(L"\\RICHTX32.OCX"));
    const RunResult run = RunSetup(medium);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u) << run;
    const std::vector<std::wstring> calls = RegistrationCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(LoadedFromSystemFolder(calls[0])) << fs::path(calls[0]).string();
}

TEST_F(SetupProgram, SetupAsksForAdministratorRights) {
    // It writes to Program Files and to the system folder.
    win32::unique_hmodule setup(::LoadLibraryExW(medium.Setup().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(setup);
    HRSRC found = ::FindResourceW(setup.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // the manifest
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(::LockResource(::LoadResource(setup.get(), found)));
    const std::string manifest(text, ::SizeofResource(setup.get(), found));
    EXPECT_NE(manifest.find(R"(<requestedExecutionLevel level="requireAdministrator")"), std::string::npos);
}

// A medium whose keyboard program is large enough for the copy to be caught in the middle.
class SetupProgramLongCopy : public SetupProgram {
protected:
    void SetUp() override { WriteFileBytes(medium.File(L"\\Files\\Keyboard.exe"), Pattern(48 << 20)); }
    const std::wstring installed = kInstallFolder + L"\\Keyboard.exe";
    const std::wstring partial = installed + L".partial";

    // Starts setup, clicks, and returns its window once the keyboard's copy is under way.
    HWND StartAndWaitForTheLongCopy(const LaunchedProgram& program) {
        HWND window = WaitForSetupWindow(program);
        if (window == nullptr) return nullptr;
        Click(window);
        for (const double deadline = remote::NowMs() + kTimeoutMs; remote::NowMs() < deadline; ::Sleep(1))
            if (Exists(partial)) return window;
        return nullptr;
    }
};

TEST_F(SetupProgramLongCopy, ClosingTheWindowMidCopyRemovesThePartialFileStartsNothingMoreAndEnds) {
    LaunchedProgram program(medium.Setup(), medium.Path());
    HWND window = StartAndWaitForTheLongCopy(program);
    ASSERT_NE(window, nullptr) << "the keyboard's copy was never seen under way";
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    const RunResult run = WaitForEnd(program);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kExitStopped)) << run;
    EXPECT_EQ(run.message, L"");
    EXPECT_FALSE(Exists(partial));
    if (Exists(installed)) {
        EXPECT_EQ(ReadFileBytes(installed), Pattern(48 << 20)) << "complete or absent";
    }
    EXPECT_FALSE(Exists(DesktopShortcut())) << "nothing later is started";
}

TEST_F(SetupProgramLongCopy, ASecondClickOrInstallRequestDuringTheInstallDoesNothing) {
    LaunchedProgram program(medium.Setup(), medium.Path());
    HWND window = StartAndWaitForTheLongCopy(program);
    ASSERT_NE(window, nullptr);
    Click(window);
    ::PostMessageW(window, WM_APP + 1, 0, 0);  // what the click posts to start the install
    const RunResult run = WaitForEnd(program);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u) << run;
    EXPECT_EQ(ReadFileBytes(installed), Pattern(48 << 20));
    EXPECT_EQ(RegistrationCalls().size(), 1u) << "the install ran once";
}

}  // namespace
}  // namespace vantrel::setup::testing
