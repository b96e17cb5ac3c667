#include "uninstall/win32/temporary_copy.h"

#include <windows.h>

#include "common/core/install_layout.h"
#include "common/win32/handles.h"
#include "common/win32/module_path.h"
#include "uninstall/core/install_folder_match.h"

namespace vantrel::win32 {
namespace {

// The copy's folder: the temporary folder + this prefix + a number of its own.
constexpr wchar_t kCopyFolderPrefix[] = L"Vantrel-Uninstall-";

std::wstring ProgramPath() {
    return ProgramFolder() + L"\\" + std::wstring(layout::kUninstallProgramFileName);
}

std::wstring TemporaryFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) return {};
    std::wstring folder(temp, length);
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

// Whether this program runs as a copy made by StartRun: from a folder of the prefix's name
// right under the temporary folder. Only such a folder is ever scheduled for removal.
bool RunsAsCopy() {
    const std::wstring folder = ProgramFolder();
    const std::wstring temp = TemporaryFolder();
    const std::wstring prefix = temp + L"\\" + kCopyFolderPrefix;
    return !temp.empty() && ::CompareStringOrdinal(folder.c_str(), static_cast<int>(std::min(folder.size(), prefix.size())),
                                                     prefix.c_str(), static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL &&
           folder.find(L'\\', prefix.size()) == std::wstring::npos;
}

bool StartCopy() {
    const std::wstring temp = TemporaryFolder();
    if (temp.empty()) return false;
    std::wstring folder;
    for (DWORD attempt = 0; attempt < 100 && folder.empty(); ++attempt) {
        const std::wstring candidate =
            temp + L"\\" + kCopyFolderPrefix + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        if (::CreateDirectoryW(candidate.c_str(), nullptr)) folder = candidate;
    }
    if (folder.empty()) return false;
    const std::wstring copy = folder + L"\\" + std::wstring(layout::kUninstallProgramFileName);
    if (!::CopyFileW(ProgramPath().c_str(), copy.c_str(), TRUE)) {
        ::RemoveDirectoryW(folder.c_str());
        return false;
    }
    // Started in its own folder: a program whose working folder is the install folder would
    // keep that folder from being removed.
    std::wstring commandLine = L"\"" + copy + L"\" \"" + std::wstring(layout::kInstallFolder) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &process)) {
        ::DeleteFileW(copy.c_str());
        ::RemoveDirectoryW(folder.c_str());
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

}  // namespace

UninstallerRun StartRun(const std::wstring& argument) {
    if (!argument.empty() && NamesInstallFolder(argument, layout::kInstallFolder) && RunsAsCopy())
        return UninstallerRun::Copy;
    if (NamesInstallFolder(ProgramFolder(), layout::kInstallFolder) && StartCopy()) return UninstallerRun::HandedOver;
    return UninstallerRun::InPlace;
}

void RemoveCopyAtNextStart() {
    if (!RunsAsCopy()) return;
    // The file first: the folder can go only once it is empty.
    ::MoveFileExW(ProgramPath().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    ::MoveFileExW(ProgramFolder().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace vantrel::win32
