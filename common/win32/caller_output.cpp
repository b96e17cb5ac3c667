#include "common/win32/caller_output.h"

#include <windows.h>

#include <string>

namespace vantrel::win32 {
namespace {

bool Usable(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    ::SetLastError(NO_ERROR);
    return ::GetFileType(handle) != FILE_TYPE_UNKNOWN || ::GetLastError() == NO_ERROR;
}

// The console of the process that started this one, opened once; nullptr when there is none.
HANDLE CallersConsole() {
    static const HANDLE console = [] {
        // Fails with "access denied" when this process is attached to a console already.
        if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED) return HANDLE{nullptr};
        const HANDLE opened = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        // Kept open for the life of the process: every later message goes the same way.
        return opened == INVALID_HANDLE_VALUE ? HANDLE{nullptr} : opened;
    }();
    return console;
}

HANDLE HandleFor(CallerStream stream) {
    const HANDLE given = ::GetStdHandle(stream == CallerStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (Usable(given)) return given;
    return CallersConsole();
}

}  // namespace

bool CallerCanRead(CallerStream stream) { return HandleFor(stream) != nullptr; }

bool WriteToCaller(CallerStream stream, std::wstring_view text) {
    const HANDLE handle = HandleFor(stream);
    if (handle == nullptr) return false;
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        return ::WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE;
    }
    if (text.empty()) return true;
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    DWORD written = 0;
    return ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
           written == bytes.size();
}

}  // namespace vantrel::win32
