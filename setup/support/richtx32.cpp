// The rich-text control library as the setup medium carries it: a self-registering library.
// Registering it writes its class under HKEY_CLASSES_ROOT\CLSID, pointing at the library where
// it was loaded from, as an in-process server does; the keyboard itself uses the system's own
// rich-text control.
//
// Built with VANTREL_RECORD_REGISTRATION for tests: then each call also appends a line naming
// the call and the library's own path to C:\vantrel-richtx32-calls.txt. Built with
// VANTREL_FAIL_REGISTRATION, registering answers "access denied" and writes nothing.
#include <windows.h>

#include <string>

#include "setup/support/richtx32_class.h"

namespace {

HMODULE g_module = nullptr;

std::wstring ModulePath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(g_module, path, MAX_PATH);
    return path;
}

#ifdef VANTREL_RECORD_REGISTRATION
void Record(const wchar_t* call) {
    const std::wstring line = std::wstring(call) + L" " + ModulePath() + L"\r\n";
    HANDLE file = ::CreateFileW(L"C:\\vantrel-richtx32-calls.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written, nullptr);
    ::CloseHandle(file);
}
#else
void Record(const wchar_t*) {}
#endif

LSTATUS SetString(HKEY key, const wchar_t* name, const std::wstring& value) {
    return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

HRESULT WriteRegistration() {
    HKEY server = nullptr;
    LSTATUS status = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, vantrel::kRichTextServerKey, 0, nullptr, 0,
                                       KEY_SET_VALUE, nullptr, &server, nullptr);
    if (status == ERROR_SUCCESS) {
        status = SetString(server, nullptr, ModulePath());
        if (status == ERROR_SUCCESS) status = SetString(server, L"ThreadingModel", L"Apartment");
        ::RegCloseKey(server);
    }
    return HRESULT_FROM_WIN32(status);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    Record(L"register");
#ifdef VANTREL_FAIL_REGISTRATION
    constexpr bool kRefused = true;
#else
    constexpr bool kRefused = false;
#endif
    return kRefused ? E_ACCESSDENIED : WriteRegistration();
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    Record(L"unregister");
    const LSTATUS status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, vantrel::kRichTextClassKey);
    return status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}
