#include "uninstall/win32/temporary_copy.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "common/core/install_layout.h"
#include "common/win32/caller_output.h"
#include "common/win32/module_path.h"
#include "uninstall/core/command_line.h"
#include "uninstall/core/install_folder_match.h"
#include "uninstall/win32/protected_copy.h"

namespace vantrel::win32 {
namespace {

// The copy's folder: the temporary folder + this prefix + a number of its own.
constexpr wchar_t kCopyFolderPrefix[] = L"Vantrel-Uninstall-";
// The name the installed uninstaller takes in the copy's folder once moved there.
constexpr wchar_t kSetAsideName[] = L"Installed-Uninstall.exe";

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

// Whether this program runs from a folder of the copies' name right under the temporary folder,
// and that folder is a folder, no link to somewhere else.
bool RunsFromACopyFolder() {
    const std::wstring folder = ProgramFolder();
    const std::wstring temp = TemporaryFolder();
    const std::wstring prefix = temp + L"\\" + kCopyFolderPrefix;
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return !temp.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
           ::CompareStringOrdinal(folder.c_str(), static_cast<int>(std::min(folder.size(), prefix.size())),
                                  prefix.c_str(), static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL &&
           folder.find(L'\\', prefix.size()) == std::wstring::npos;
}

// Starts the copy and waits for its end; its exit code, or nothing when it could not be started.
std::optional<int> HandOver(bool quiet) {
    const std::wstring temp = TemporaryFolder();
    if (temp.empty()) return std::nullopt;
    ProtectedCopy copy(temp, kCopyFolderPrefix, ProgramPath(), std::wstring(layout::kUninstallProgramFileName));
    // Run from a console without redirection, this program attaches to its caller's console
    // first, so that the copy, which attaches to this one's, writes there too.
    if (quiet) CallerCanRead(CallerStream::Error);
    const unique_handle process = copy.Start(HandOverArguments(std::wstring(layout::kInstallFolder), quiet));
    if (!process) return std::nullopt;
    DWORD exitCode = static_cast<DWORD>(kExitSomethingStayed);
    ::WaitForSingleObject(process.get(), INFINITE);
    ::GetExitCodeProcess(process.get(), &exitCode);
    return static_cast<int>(exitCode);
}

}  // namespace

bool RunsAsCopy(const std::wstring& handedOverFolder) {
    return !handedOverFolder.empty() && NamesInstallFolder(handedOverFolder, layout::kInstallFolder) &&
           RunsFromACopyFolder();
}

StartedRun StartRun(const std::wstring& handedOverFolder, bool quiet) {
    if (RunsAsCopy(handedOverFolder)) return {UninstallerRun::Copy, 0};
    if (NamesInstallFolder(ProgramFolder(), layout::kInstallFolder)) {
        if (const auto exitCode = HandOver(quiet)) return {UninstallerRun::HandedOver, *exitCode};
    }
    return {UninstallerRun::InPlace, 0};
}

std::wstring SetAsidePath(UninstallerRun run) {
    return run == UninstallerRun::Copy ? ProgramFolder() + L"\\" + kSetAsideName : L"";
}

void RemoveCopyAtNextStart() {
    if (!RunsFromACopyFolder()) return;
    const std::wstring folder = ProgramFolder();
    // Only the files of this folder, and the folder once they are gone.
    for (const std::wstring& name : {std::wstring(layout::kUninstallProgramFileName), std::wstring(kSetAsideName)}) {
        const std::wstring path = folder + L"\\" + name;
        if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            ::MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
    ::MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace vantrel::win32
