// The person's own settings, kept between runs under HKEY_CURRENT_USER\Software\Vantrel.
#pragma once

#include <cstdint>

namespace vantrel::win32 {

inline constexpr wchar_t kSettingsKey[] = L"Software\\Vantrel";
inline constexpr wchar_t kAsYouTypeValue[] = L"PolishLettersAsYouType";

// Off when never set, or when it cannot be read.
bool LoadAsYouType();
// The system's error code when it could not be kept, 0 when it was.
std::uint32_t SaveAsYouType(bool on);

}  // namespace vantrel::win32
