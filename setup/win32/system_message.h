#pragma once

#include <cstdint>
#include <string>

#include "common/win32/system_message.h"

namespace vantrel::win32 {

// The system part of a setup error for `code`: empty for 0.
std::wstring SystemPartFor(std::uint32_t code);

}  // namespace vantrel::win32
