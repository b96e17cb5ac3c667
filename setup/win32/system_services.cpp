/*
 * Carries out the install's dealings with Windows through free functions that share no state of
 * their own. Where a step must succeed, a failed call becomes a setup error that holds the path,
 * key or sentence concerned and the system's text for the code. FileSizeOf, OwnProductVersion and
 * ShowDesktop throw no setup error: they give 0, an empty string or do nothing. Win32 calls leave
 * their code in GetLastError, registry calls return it, and shell calls give an HRESULT, so each
 * kind is picked up differently. WriteShortcut needs COM initialised on the calling thread.
 */
#include "setup/win32/system_services.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "common/core/install_layout.h"
#include "common/win32/handles.h"
#include "setup/core/setup_error.h"
#include "setup/win32/system_message.h"

namespace vantrel::win32 {
namespace {

// The taskbar's command that minimises every window.
constexpr WPARAM kMinimizeAllCommand = 419;

// Success codes other than S_OK, such as S_FALSE, pass. The same bits go signed into the error and
// unsigned into the text lookup.
void ThrowIfFailed(HRESULT result, const std::wstring& what) {
    if (FAILED(result))
        throw setup::ShellError(static_cast<std::int32_t>(result), what,
                                SystemPartFor(static_cast<std::uint32_t>(result)));
}

}  // namespace

void StartRuntimeSupport(const std::wstring& program, bool quiet) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Without this flag the new process would ignore wShowWindow.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = quiet ? SW_HIDE : SW_SHOWMINIMIZED;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so it gets a local string's buffer. The
    // quotes keep a path with spaces together as the program's first argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (quiet) commandLine += L" " + std::wstring(layout::kQuietSwitch);
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        // Read at once, since later system calls, such as those that look up the message, can
        // overwrite it.
        const DWORD code = ::GetLastError();
        // A missing file or folder gets its own error; other causes, such as denied access, end as
        // PathAccessError.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            throw setup::FileNotFound(program, SystemPartFor(code));
        throw setup::PathAccessError(program, SystemPartFor(code));
    }
    // Neither waited for nor looked at again.
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

// The altered search is defined only for a full path. A failure HRESULT from the entry point is
// thrown as RegistrationFailed, so a normal return means the library reported success.
void RegisterLibrary(const std::wstring& path) {
    // Its own dependencies are looked for beside it, not in the setup folder.
    unique_hmodule library(::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library) {
        const DWORD code = ::GetLastError();
        throw setup::LibraryLoadError(path, SystemPartFor(code));
    }
    using RegisterServer = HRESULT(STDAPICALLTYPE*)();
    // The library must stay loaded until the entry point has returned, so `library` lives to the
    // end of the function.
    const auto entry = reinterpret_cast<RegisterServer>(
        reinterpret_cast<void*>(::GetProcAddress(library.get(), "DllRegisterServer")));
    if (entry == nullptr) throw setup::EntryPointMissing(L"DllRegisterServer", path);
    const HRESULT result = entry();
    if (FAILED(result))
        throw setup::RegistrationFailed(static_cast<std::int32_t>(result), path,
                                        SystemPartFor(static_cast<std::uint32_t>(result)));
}

// Makes the last folder of the path only: its parent must exist. A folder already there counts as
// a failure too, so callers have to check first.
void CreateFolder(const std::wstring& path) {
    if (!::CreateDirectoryW(path.c_str(), nullptr)) {
        const DWORD code = ::GetLastError();
        throw setup::PathAccessError(path, SystemPartFor(code));
    }
}

std::wstring DesktopFolder() {
    wchar_t folder[MAX_PATH] = {};
    ThrowIfFailed(::SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, folder),
                  L"The desktop folder could not be found.");
    return folder;
}

std::wstring StartMenuFolder() {
    wchar_t folder[MAX_PATH] = {};
    // Shared by all users, unlike the desktop folder above, so writing into it usually takes
    // administrator rights.
    ThrowIfFailed(::SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, folder),
                  L"The Start menu's programs folder could not be found.");
    return folder;
}

std::uint64_t FileSizeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Every failure gives 0, so the result can't tell an empty file from one that is missing or
    // unreadable.
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined. High 1 and low
    // 5 give 4294967301.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::wstring OwnProductVersion() {
    // A null module means the program's own executable file.
    HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (found == nullptr) return {};
    const auto* resource = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, found)));
    if (resource == nullptr) return {};
    // VerQueryValue wants a copy it may write to.
    std::vector<BYTE> copy(resource, resource + ::SizeofResource(nullptr, found));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block is the fixed, language-neutral part. `fixed` points into `copy`, which must
    // therefore outlive its use below.
    if (!::VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr)
        return {};
    // Each DWORD packs two numbers, the first in its high word. MS 0x00010002 and LS 0x00030004
    // give "1.2.3"; the fourth number is left out.
    return std::to_wstring(HIWORD(fixed->dwProductVersionMS)) + L"." + std::to_wstring(LOWORD(fixed->dwProductVersionMS)) +
           L"." + std::to_wstring(HIWORD(fixed->dwProductVersionLS));
}

void WriteUninstallEntry(const setup::UninstallEntry& entry) {
    const std::wstring key(layout::kUninstallKey);
    const std::wstring named = L"HKEY_LOCAL_MACHINE\\" + key;
    HKEY opened = nullptr;
    // Opens the key if it exists, so a repeated install overwrites the values below and leaves
    // others in place.
    LSTATUS status = ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY,
                                       nullptr, &opened, nullptr);
    if (status != ERROR_SUCCESS) throw setup::ProgramListError(named, SystemPartFor(static_cast<std::uint32_t>(status)));
    const unique_hkey written(opened);
    // Both helpers share `status`: after the first failure the remaining writes are skipped, and
    // the one check at the end reports that first code. Values already written stay.
    const auto text = [&](const wchar_t* name, const std::wstring& value) {
        if (status != ERROR_SUCCESS) return;
        // The size is in bytes and includes the terminating null: "1.0" takes (3 + 1) * 2 = 8.
        status = ::RegSetValueExW(written.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    };
    const auto number = [&](const wchar_t* name, DWORD value) {
        if (status != ERROR_SUCCESS) return;
        status = ::RegSetValueExW(written.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                  sizeof(value));
    };
    text(L"DisplayName", entry.displayName);
    text(L"DisplayVersion", entry.displayVersion);
    text(L"Publisher", entry.publisher);
    text(L"DisplayIcon", entry.displayIcon);
    text(L"InstallLocation", entry.installLocation);
    text(L"UninstallString", entry.uninstallString);
    text(L"QuietUninstallString", entry.quietUninstallString);
    // With these two set, the system's program list offers no change or repair, only removal.
    number(L"NoModify", 1);
    number(L"NoRepair", 1);
    number(L"EstimatedSize", entry.estimatedSizeKiB);
    if (status != ERROR_SUCCESS) throw setup::ProgramListError(named, SystemPartFor(static_cast<std::uint32_t>(status)));
}

void WriteShortcut(const setup::Shortcut& shortcut) {
    // One sentence serves each step; the system part tells the failures apart.
    const std::wstring what = L"The shortcut '" + shortcut.file + L"' could not be written.";
    com_ptr<IShellLinkW> link;
    ThrowIfFailed(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void()),
                  what);
    ThrowIfFailed(link->SetPath(shortcut.target.c_str()), what);
    ThrowIfFailed(link->SetWorkingDirectory(shortcut.workingFolder.c_str()), what);
    ThrowIfFailed(link->SetShowCmd(shortcut.windowStyle), what);
    ThrowIfFailed(link->SetIconLocation(shortcut.iconFile.c_str(), shortcut.iconIndex), what);
    // The setters above change only the object in memory; the file is written by Save on this
    // second interface.
    const auto file = link.query<IPersistFile>();
    // The query gives just a null pointer, so the matching HRESULT is supplied here.
    if (!file) ThrowIfFailed(E_NOINTERFACE, what);
    ThrowIfFailed(file->Save(shortcut.file.c_str(), TRUE), what);
}

// The message is posted, so this returns before the taskbar has acted on it.
void ShowDesktop() {
    if (HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr))
        ::PostMessageW(taskbar, WM_COMMAND, kMinimizeAllCommand, 0);
}

}  // namespace vantrel::win32
