// The person's own settings, kept between runs under HKEY_CURRENT_USER\Software\Vantrel.
#pragma once

namespace vantrel::win32 {

inline constexpr wchar_t kSettingsKey[] = L"Software\\Vantrel";
inline constexpr wchar_t kAsYouTypeValue[] = L"PolishLettersAsYouType";

// Off when never set, or when it cannot be read.
bool LoadAsYouType();
// False when it could not be kept.
bool SaveAsYouType(bool on);

}  // namespace vantrel::win32
