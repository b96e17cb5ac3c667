#include "setup/win32/random.h"

#include "setup/core/setup_error.h"
#include "setup/win32/system_message.h"

namespace vantrel::win32 {

HANDLE Random::FileHandle() const {
    RequireOpen();
    return handle_.get();
}

const std::wstring& Random::FileName() const {
    RequireOpen();
    return fileName_;
}

bool Random::AutoFlush() const {
    RequireOpen();
    return autoFlush_;
}

void Random::AutoFlush(bool NewVal) {
    RequireOpen();
    autoFlush_ = NewVal;
}

void Random::OpenFile(const std::wstring& sFileName) {
    Open(sFileName, GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

void Random::OpenFileRead(const std::wstring& sFileName) {
    Open(sFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
}

void Random::Open(const std::wstring& sFileName, DWORD access, DWORD shareMode, DWORD disposition,
                  DWORD attributes) {
    if (IsOpen()) RaiseFileError(setup::kFileAlreadyOpen, fileName_);
    handle_.reset(::CreateFileW(sFileName.c_str(), access, shareMode, nullptr, disposition, attributes, nullptr));
    if (!IsOpen()) RaiseFileError(setup::kFileOpenError, sFileName);
    fileName_ = sFileName;
}

void Random::CloseFile() {
    RequireOpen();
    handle_.reset();
    fileName_.clear();
    autoFlush_ = false;
}

std::vector<std::uint8_t> Random::ReadBytes(std::int32_t ByteCount) {
    RequireOpen();
    if (ByteCount < 1) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        RaiseFileError(setup::kUnknownFileError);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(ByteCount));
    DWORD read = 0;
    if (!::ReadFile(handle_.get(), bytes.data(), static_cast<DWORD>(ByteCount), &read, nullptr))
        RaiseFileError(setup::kUnknownFileError);
    if (read != static_cast<DWORD>(ByteCount)) {
        ::SetLastError(ERROR_HANDLE_EOF);
        RaiseFileError(setup::kUnknownFileError);
    }
    return bytes;
}

void Random::WriteBytes(const std::vector<std::uint8_t>& DataBytes) {
    RequireOpen();
    DWORD written = 0;
    if (!::WriteFile(handle_.get(), DataBytes.data(), static_cast<DWORD>(DataBytes.size()), &written, nullptr))
        RaiseFileError(setup::kUnknownFileError);
    if (written != DataBytes.size()) {
        ::SetLastError(ERROR_DISK_FULL);
        RaiseFileError(setup::kUnknownFileError);
    }
    if (autoFlush_) Flush();
}

void Random::Flush() {
    RequireOpen();
    ::FlushFileBuffers(handle_.get());
}

void Random::SeekAbsolute(std::int32_t HighPos, std::int32_t LowPos) {
    RequireOpen();
    LONG high = HighPos;
    ::SetFilePointer(handle_.get(), LowPos, &high, FILE_BEGIN);
}

void Random::SeekRelative(std::int32_t Offset) {
    RequireOpen();
    // A position of 0xFFFFFFFF is valid: only a set error code tells a failure.
    ::SetLastError(NO_ERROR);
    if (::SetFilePointer(handle_.get(), Offset, nullptr, FILE_CURRENT) == INVALID_SET_FILE_POINTER) {
        const DWORD code = ::GetLastError();
        if (code != NO_ERROR) RaiseFileError(setup::kSeekError, setup::SeekErrorDetail(code));
    }
}

void Random::RequireOpen() const {
    if (!IsOpen()) RaiseFileError(setup::kNoOpenFile);
}

void Random::RaiseFileError(std::int32_t number, std::wstring_view detail) const {
    const DWORD code = ::GetLastError();
    throw setup::FileError(number, detail, SystemPartFor(code));
}


}  // namespace vantrel::win32
