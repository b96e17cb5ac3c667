// Libraries of the system, loaded from the system folder only: a bare name is looked for in the
// program's folder first, where a library of that name could be put by anyone who can write there.
#pragma once

#include <windows.h>

namespace vantrel::win32 {

// The library `name` from the system folder; nullptr when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A function of a loaded library, as the type it is called by; nullptr when it has none.
template <typename Function>
Function SystemFunction(HMODULE library, const char* name) {
    if (library == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

}  // namespace vantrel::win32
