/*
 * Keeps one on/off choice as a registry DWORD for the current user, 1 or 0.
 */
#include "keyboard/win32/user_settings.h"

#include <windows.h>

#include "common/win32/handles.h"

namespace vantrel::win32 {

bool LoadAsYouType() {
    DWORD value = 0, size = sizeof(value);
    // The type filter makes a value of another type fail like a missing one, so both read as off.
    if (::RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, kAsYouTypeValue, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return false;
    return value != 0;
}

std::uint32_t SaveAsYouType(bool on) {
    HKEY opened = nullptr;
    // Opens the key if it exists and creates it otherwise, so a first save needs no setup.
    const LSTATUS created =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr);
    if (created != ERROR_SUCCESS) return static_cast<std::uint32_t>(created);
    // Takes the handle only after success, when there is one to own.
    const unique_hkey key(opened);
    const DWORD value = on ? 1 : 0;
    return static_cast<std::uint32_t>(::RegSetValueExW(key.get(), kAsYouTypeValue, 0, REG_DWORD,
                                                       reinterpret_cast<const BYTE*>(&value), sizeof(value)));
}

}  // namespace vantrel::win32
