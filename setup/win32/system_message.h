#pragma once

#include <cstdint>
#include <string>

namespace vantrel::win32 {

// The system's message text for an error code (or an HRESULT), with the line end that system
// texts carry; "Unknown Error." when the system has none.
std::wstring SystemMessageText(std::uint32_t code);

// The system part of a setup error for `code`: empty for 0.
std::wstring SystemPartFor(std::uint32_t code);

}  // namespace vantrel::win32
