#include "setup/win32/random_copy_files.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "common/win32/handles.h"
#include "setup/core/setup_error.h"
#include "setup/win32/system_message.h"

namespace vantrel::win32 {
namespace {

// The open error for an installed file that cannot be replaced; the codes a program holding it
// gives (a running program's file, a mapped lexicon) say to close Vantrel first.
setup::SetupError NotReplaceable(const std::wstring& path, DWORD code) {
    const std::wstring systemPart = SystemPartFor(code);
    switch (code) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_ACCESS_DENIED:
        case ERROR_USER_MAPPED_FILE: return setup::FileInUse(path, systemPart);
        default: return setup::FileError(setup::kFileOpenError, path, systemPart);
    }
}

unique_hfile OpenToCompare(const std::wstring& path) {
    // Shared every way: reading a file must not disturb a program that has it open.
    return unique_hfile(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

}  // namespace

bool HasNormalAttributes(const std::wstring& path, bool folders) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !folders) return false;
    return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

bool RandomCopyFiles::IsPresent(const std::wstring& path) { return HasNormalAttributes(path, false); }

bool RandomCopyFiles::SameContent(const std::wstring& source, const std::wstring& destination) {
    const unique_hfile a = OpenToCompare(source), b = OpenToCompare(destination);
    LARGE_INTEGER sizeA{}, sizeB{};
    if (!a || !b || !::GetFileSizeEx(a.get(), &sizeA) || !::GetFileSizeEx(b.get(), &sizeB) ||
        sizeA.QuadPart != sizeB.QuadPart)
        return false;
    constexpr DWORD kBlock = 64 * 1024;
    std::vector<char> blockA(kBlock), blockB(kBlock);
    for (;;) {
        DWORD readA = 0, readB = 0;
        if (!::ReadFile(a.get(), blockA.data(), kBlock, &readA, nullptr) ||
            !::ReadFile(b.get(), blockB.data(), kBlock, &readB, nullptr) || readA != readB)
            return false;
        if (readA == 0) return true;
        if (!std::equal(blockA.begin(), blockA.begin() + readA, blockB.begin())) return false;
    }
}

void RandomCopyFiles::CheckReplaceable(const std::wstring& path) {
    // A read-only file refuses writing to anyone; it is replaced all the same (MoveIntoPlace
    // clears its attributes), so only the rename itself can tell.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) return;
    // Shared with no one: this fails while any program has the file open, or runs from it.
    const unique_hfile probe(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!probe) throw NotReplaceable(path, ::GetLastError());
}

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
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw NotReplaceable(to, ::GetLastError());
}

void RandomCopyFiles::Discard(const std::wstring& path) noexcept {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(path.c_str());
}

}  // namespace vantrel::win32
