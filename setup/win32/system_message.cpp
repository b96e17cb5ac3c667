#include "setup/win32/system_message.h"

#include <windows.h>

#include "setup/core/setup_error.h"

namespace vantrel::win32 {

std::wstring SystemMessageText(std::uint32_t code) {
    wchar_t buffer[256] = {};
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                          buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    if (length == 0) return L"Unknown Error.";
    return std::wstring(buffer, length);
}

std::wstring SystemPartFor(std::uint32_t code) { return setup::SystemPart(code, SystemMessageText(code)); }

}  // namespace vantrel::win32
