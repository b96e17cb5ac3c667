// The rich-text control library as the setup medium carries it: a self-registering library
// whose registration succeeds and changes nothing, since the keyboard uses the system's own
// rich-text control.
//
// Built with VANTREL_RECORD_REGISTRATION for tests: then each call also appends a line naming
// the call and the library's own path to C:\vantrel-richtx32-calls.txt.
#include <windows.h>

#include <string>

namespace {

#ifdef VANTREL_RECORD_REGISTRATION
HMODULE g_module = nullptr;

void Record(const wchar_t* call) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(g_module, path, MAX_PATH);
    const std::wstring line = std::wstring(call) + L" " + path + L"\r\n";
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

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
#ifdef VANTREL_RECORD_REGISTRATION
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
#else
    (void)instance;
    (void)reason;
#endif
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    Record(L"register");
    return S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    Record(L"unregister");
    return S_OK;
}
