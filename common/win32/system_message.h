// The system's own text for an error code (or an HRESULT), from FormatMessage.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::win32 {

// As the system writes it, with the line end its texts carry; "Unknown Error." when the system
// has none.
std::wstring SystemMessageText(std::uint32_t code);

// Without the line end, for a sentence of our own; "Error <code>." when the system has none.
std::wstring SystemErrorText(std::uint32_t code);

}  // namespace vantrel::win32
