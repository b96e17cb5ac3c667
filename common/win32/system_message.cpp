#include "common/win32/system_message.h"

#include <windows.h>

#include <optional>

namespace vantrel::win32 {
namespace {

std::optional<std::wstring> FromSystem(std::uint32_t code) {
    wchar_t buffer[512] = {};
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                          buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    if (length == 0) return std::nullopt;
    return std::wstring(buffer, length);
}

}  // namespace

std::wstring SystemMessageText(std::uint32_t code) { return FromSystem(code).value_or(L"Unknown Error."); }

std::wstring SystemErrorText(std::uint32_t code) {
    std::wstring text = FromSystem(code).value_or(L"");
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    if (text.empty()) return L"Error " + std::to_wstring(code) + L".";
    return text;
}

}  // namespace vantrel::win32
