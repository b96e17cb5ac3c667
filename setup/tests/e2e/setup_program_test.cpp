// setup.exe as a person runs it, from a copy of the built medium, each test in a fresh Wine
// prefix: started as its own process, clicked, and its install looked at afterwards.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <filesystem>
#include <string>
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
    Medium() {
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

private:
    TempFolder folder_{L"vantrel-medium"};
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
    const std::wstring changed = kInstallFolder + L"\\1.rtf";
    WriteFileBytes(changed, {'m', 'i', 'n', 'e'});
    ASSERT_TRUE(::DeleteFileW(DesktopShortcut().c_str()));

    const RunResult second = RunSetup(medium);
    ASSERT_TRUE(second.ended);
    EXPECT_EQ(second.exitCode, 0u) << second;
    EXPECT_EQ(ReadFileBytes(changed), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'})) << "never overwritten";
    EXPECT_TRUE(Exists(DesktopShortcut()));
    EXPECT_EQ(RegistrationCalls().size(), 2u);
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
    ExpectInstalledFrom(medium, 16);  // up to 55.rtf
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
