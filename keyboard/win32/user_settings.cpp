#include "keyboard/win32/user_settings.h"

#include <windows.h>

#include "common/win32/handles.h"

namespace vantrel::win32 {

bool LoadAsYouType() {
    DWORD value = 0, size = sizeof(value);
    if (::RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, kAsYouTypeValue, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return false;
    return value != 0;
}

bool SaveAsYouType(bool on) {
    HKEY opened = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const unique_hkey key(opened);
    const DWORD value = on ? 1 : 0;
    return ::RegSetValueExW(key.get(), kAsYouTypeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof(value)) == ERROR_SUCCESS;
}

}  // namespace vantrel::win32
