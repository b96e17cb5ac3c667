#include "setup/win32/random_copy_files.h"

#include <windows.h>

#include "setup/core/setup_error.h"
#include "setup/win32/system_message.h"

namespace vantrel::win32 {

bool HasNormalAttributes(const std::wstring& path, bool folders) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !folders) return false;
    return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

bool RandomCopyFiles::IsPresent(const std::wstring& path) { return HasNormalAttributes(path, false); }

std::uint64_t RandomCopyFiles::SourceSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD code = ::GetLastError();
        throw setup::FileNotFound(path, SystemPartFor(code));
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) throw setup::FileNotFound(path);
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void RandomCopyFiles::OpenSource(const std::wstring& path) { src_.OpenFileRead(path); }

void RandomCopyFiles::CreateTarget(const std::wstring& path) {
    Discard(path);
    dest_.OpenFile(path);
    // Should a leftover have stayed in the way after all, none of it is kept. (Only then: on
    // some file systems a file cut to nothing is written out in full when it is closed.)
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(dest_.FileHandle(), &size) && size.QuadPart > 0) ::SetEndOfFile(dest_.FileHandle());
}

std::vector<std::uint8_t> RandomCopyFiles::ReadChunk(std::uint32_t byteCount) {
    return src_.ReadBytes(static_cast<std::int32_t>(byteCount));
}

void RandomCopyFiles::WriteChunk(const std::vector<std::uint8_t>& bytes) { dest_.WriteBytes(bytes); }

void RandomCopyFiles::FlushTarget() {
    if (!::FlushFileBuffers(dest_.FileHandle())) {
        const DWORD code = ::GetLastError();
        throw setup::FileError(setup::kUnknownFileError, L"", SystemPartFor(code));
    }
}

void RandomCopyFiles::CloseSource() noexcept {
    if (src_.IsOpen()) src_.CloseFile();
}

void RandomCopyFiles::CloseTarget() noexcept {
    if (dest_.IsOpen()) dest_.CloseFile();
}

void RandomCopyFiles::MoveIntoPlace(const std::wstring& from, const std::wstring& to) {
    // A hidden, system or read-only file under the name is replaced like any other.
    const DWORD attributes = ::GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        ::SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Write-through: the rename is on the disk before the install goes on.
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        throw setup::PathAccessError(to, SystemPartFor(code));
    }
}

void RandomCopyFiles::Discard(const std::wstring& path) noexcept {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(path.c_str());
}

}  // namespace vantrel::win32
