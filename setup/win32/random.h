// `Random`: one file at a time over the system's file handles, read or read and written in
// byte arrays at the current position. Every misuse and every failed open is raised as a
// numbered SetupError from the source "Win32File Object" (45600 to 45604).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/win32/handles.h"

namespace vantrel::win32 {

class Random {
public:
    Random() = default;
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;
    // A file still open is closed silently.
    ~Random() = default;

    // Each of these but IsOpen raises 45603 when no file is open.
    HANDLE FileHandle() const;
    const std::wstring& FileName() const;
    bool IsOpen() const { return static_cast<bool>(handle_); }
    bool AutoFlush() const;
    void AutoFlush(bool NewVal);

    // Opens for reading and writing, shared with no one; an existing file keeps its content and
    // the position is at its start, a missing one is created empty. 45601 when a file is open,
    // 45602 when the system refuses.
    void OpenFile(const std::wstring& sFileName);
    // Opens an existing file for reading, others may still read and write it.
    void OpenFileRead(const std::wstring& sFileName);
    void CloseFile();

    // Exactly ByteCount bytes (at least 1) from the current position. A failed or short read is
    // raised as 45600 with the system part (a short one as "end of file").
    std::vector<std::uint8_t> ReadBytes(std::int32_t ByteCount);
    // Writes every byte at the current position, then flushes when AutoFlush is set. A failed or
    // short write is raised as 45600 with the system part.
    void WriteBytes(const std::vector<std::uint8_t>& DataBytes);
    void Flush();
    // Position HighPos * 2^32 + LowPos (unsigned) from the start; never raises.
    void SeekAbsolute(std::int32_t HighPos, std::int32_t LowPos);
    // Moves by Offset from the current position; a refused move raises 45604.
    void SeekRelative(std::int32_t Offset);

private:
    void RequireOpen() const;
    void Open(const std::wstring& sFileName, DWORD access, DWORD shareMode, DWORD disposition, DWORD attributes);
    // Raises the error `number` with `detail` and the system part for the last system error.
    [[noreturn]] void RaiseFileError(std::int32_t number, std::wstring_view detail = {}) const;

    unique_hfile handle_;
    std::wstring fileName_;
    bool autoFlush_ = false;
};

}  // namespace vantrel::win32
