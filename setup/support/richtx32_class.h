// Where the medium's rich-text library registers itself, under HKEY_CLASSES_ROOT.
#pragma once

#include <windows.h>

#include <string>

namespace vantrel {

inline constexpr wchar_t kRichTextClassKey[] = L"CLSID\\{0D58E748-DB8F-4AA5-8CEE-D206ECA6C489}";
inline constexpr wchar_t kRichTextServerKey[] = L"CLSID\\{0D58E748-DB8F-4AA5-8CEE-D206ECA6C489}\\InprocServer32";

// The library the registration names for the class, in the registry view of the calling
// process (a 32-bit program sees what 32-bit programs find); empty when it is not registered.
inline std::wstring RegisteredRichTextServer() {
    wchar_t path[MAX_PATH] = {};
    DWORD size = sizeof(path);
    if (::RegGetValueW(HKEY_CLASSES_ROOT, kRichTextServerKey, nullptr, RRF_RT_REG_SZ, nullptr, path, &size) !=
        ERROR_SUCCESS)
        return {};
    return path;
}

}  // namespace vantrel
