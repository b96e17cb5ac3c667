#include "uninstall/win32/protected_copy.h"

#include <sddl.h>
#include <winternl.h>

namespace vantrel::win32 {
namespace {

constexpr NTSTATUS kNameCollision = static_cast<NTSTATUS>(0xC0000035);  // STATUS_OBJECT_NAME_COLLISION

// A new folder, made and opened in one step, so that what is opened is what was made.
// Shared for reading and writing only: the folder cannot be renamed or deleted while held.
NTSTATUS CreateHeldFolder(const std::wstring& path, PSECURITY_DESCRIPTOR security, unique_hfile& held) {
    std::wstring ntPath = L"\\??\\" + path;
    UNICODE_STRING name{};
    name.Buffer = ntPath.data();
    name.Length = name.MaximumLength = static_cast<USHORT>(ntPath.size() * sizeof(wchar_t));
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, nullptr, security);
    IO_STATUS_BLOCK status{};
    HANDLE handle = nullptr;
    const NTSTATUS result =
        ::NtCreateFile(&handle, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE, &attributes, &status, nullptr,
                       FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_CREATE,
                       FILE_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT, nullptr, 0);
    if (NT_SUCCESS(result)) held.reset(handle);
    return result;
}

std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

// An inheritable duplicate of one of this program's standard handles; empty when it has none.
unique_handle InheritableStandardHandle(DWORD which) {
    const HANDLE given = ::GetStdHandle(which);
    if (given == nullptr || given == INVALID_HANDLE_VALUE) return {};
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), given, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
        return {};
    return unique_handle(copy);
}

}  // namespace

ProtectedCopy::ProtectedCopy(const std::wstring& parent, const std::wstring& prefix, const std::wstring& program,
                             const std::wstring& name) {
    PSECURITY_DESCRIPTOR converted = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kProtectedFolderSecurity, SDDL_REVISION_1, &converted,
                                                                nullptr))
        return;
    const unique_hlocal security(converted);

    for (DWORD attempt = 0; attempt < 100 && !heldFolder_; ++attempt) {
        const std::wstring candidate =
            parent + L"\\" + prefix + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        const NTSTATUS result = CreateHeldFolder(candidate, converted, heldFolder_);
        if (NT_SUCCESS(result)) folder_ = candidate;
        // Another folder of that name (made by anyone) is never used: only a new one is ours.
        else if (result != kNameCollision) return;
    }
    if (!heldFolder_) return;

    path_ = folder_ + L"\\" + name;
    // Written while only Administrators and SYSTEM can write in the folder and no one can rename
    // it; from then on held shared for reading alone, which starting it needs.
    if (::CopyFileW(program.c_str(), path_.c_str(), TRUE))
        heldCopy_.reset(::CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!heldCopy_) Discard();
}

unique_handle ProtectedCopy::Start(const std::vector<std::wstring>& arguments) {
    if (!Ready()) return {};
    std::wstring commandLine = Quoted(path_);
    for (const std::wstring& argument : arguments) commandLine += L" " + Quoted(argument);

    // The copy reports to whoever started this program: its standard handles go with it.
    const unique_handle input = InheritableStandardHandle(STD_INPUT_HANDLE);
    const unique_handle output = InheritableStandardHandle(STD_OUTPUT_HANDLE);
    const unique_handle error = InheritableStandardHandle(STD_ERROR_HANDLE);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    const bool passHandles = input || output || error;
    if (passHandles) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input.get();
        startup.hStdOutput = output.get();
        startup.hStdError = error.get();
    }
    PROCESS_INFORMATION process{};
    // In its own folder: a program whose working folder is the install folder would keep that
    // folder from being removed.
    if (!::CreateProcessW(path_.c_str(), commandLine.data(), nullptr, nullptr, passHandles ? TRUE : FALSE, 0, nullptr,
                          folder_.c_str(), &startup, &process)) {
        Discard();
        return {};
    }
    ::CloseHandle(process.hThread);
    // It runs: the system holds its file now.
    heldCopy_.reset();
    heldFolder_.reset();
    return unique_handle(process.hProcess);
}

void ProtectedCopy::Discard() {
    heldCopy_.reset();
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
    heldFolder_.reset();
    if (!folder_.empty()) ::RemoveDirectoryW(folder_.c_str());
}

}  // namespace vantrel::win32
