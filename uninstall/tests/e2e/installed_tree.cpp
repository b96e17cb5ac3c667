#include "uninstall/tests/e2e/installed_tree.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/core/install_layout.h"
#include "common/win32/handles.h"

namespace vantrel::testing {

void WriteFileWith(const std::wstring& path, const std::string& content, DWORD attributes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << content;
    ::SetFileAttributesW(path.c_str(), attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes);
}

std::string ReadWholeFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MakeFolders(const std::wstring& path) { std::filesystem::create_directories(path); }

bool Exists(const std::wstring& path) { return AttributesOf(path) != INVALID_FILE_ATTRIBUTES; }

DWORD AttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

std::vector<std::wstring> PathsUnder(const std::wstring& folder) {
    std::vector<std::wstring> paths;
    WIN32_FIND_DATAW found{};
    win32::unique_hfind search(::FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!search) return paths;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        paths.push_back(folder + L"\\" + name);
        // Links are not followed: what they point to is not under the folder.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            for (auto& inner : PathsUnder(paths.back())) paths.push_back(std::move(inner));
        }
    } while (::FindNextFileW(search.get(), &found));
    return paths;
}

std::wstring DesktopFolder() {
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::wstring StartMenuFolder() {
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, folder);
    return folder;
}

ShortcutFields ReadShortcut(const std::wstring& path) {
    win32::com_apartment apartment;
    ShortcutFields fields;
    win32::com_ptr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())))
        return fields;
    const auto file = link.query<IPersistFile>();
    if (!file || FAILED(file->Load(path.c_str(), STGM_READ))) return fields;
    wchar_t text[MAX_PATH] = {};
    if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) fields.target = text;
    text[0] = L'\0';
    if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) fields.workingFolder = text;
    return fields;
}

namespace {

// Wine's own call for the Unix name of a Windows path; the caller frees the result.
std::string UnixPathOf(const std::wstring& path) {
    using UnixNameFn = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) return {};
    char* name = unixName(path.c_str());
    if (name == nullptr) return {};
    std::string result = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return result;
}

std::wstring Widened(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

bool MakeUnixFolderLink(const std::wstring& target, const std::wstring& link) {
    const std::string unixTarget = UnixPathOf(target), unixLink = UnixPathOf(link);
    if (unixTarget.empty() || unixLink.empty()) return false;
    // Wine starts a Linux program given by its Unix path as a drive Z: path.
    const std::wstring ln = L"Z:\\bin\\ln";
    std::wstring commandLine = L"ln -s \"" + Widened(unixTarget) + L"\" \"" + Widened(unixLink) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(ln.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info))
        return false;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    constexpr DWORD kFolderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    for (int i = 0; i < 500; ++i) {
        const DWORD attributes = AttributesOf(link);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kFolderLink) == kFolderLink) return true;
        ::Sleep(10);
    }
    return false;
}

ProgramsListEntry::ProgramsListEntry() {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, std::wstring(layout::kUninstallKey).c_str(), 0,
                        KEY_QUERY_VALUE | KEY_WOW64_32KEY, &opened) == ERROR_SUCCESS)
        key_.reset(opened);
}

std::wstring ProgramsListEntry::Text(const wchar_t* name) const {
    wchar_t value[512] = {};
    DWORD size = sizeof(value);
    if (!key_ || ::RegGetValueW(key_.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"(none)";
    return value;
}

DWORD ProgramsListEntry::Number(const wchar_t* name) const {
    DWORD value = 0, size = sizeof(value);
    if (!key_ || ::RegGetValueW(key_.get(), nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return 0xFFFFFFFF;
    return value;
}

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

std::wstring Lowered(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

}  // namespace vantrel::testing
