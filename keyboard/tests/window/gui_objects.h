// How many GDI and USER objects this process holds, to tell a leak.
#pragma once

#include <windows.h>

namespace vantrel::testing {

struct GuiObjects {
    DWORD gdi = 0, user = 0;
    DWORD fonts = 0;  // of the GDI objects; counted only where the system does not count them
    friend bool operator==(const GuiObjects&, const GuiObjects&) = default;
};

namespace detail {

// Wine does not count GUI objects (GetGuiResources answers ERROR_CALL_NOT_IMPLEMENTED). Its GDI
// handles are an index in the low word, which alone finds any object in use: count those.
inline void CountWineGdiHandles(GuiObjects& counts) {
    for (UINT_PTR index = 1; index < 0x10000; ++index) {
        const DWORD type = ::GetObjectType(reinterpret_cast<HGDIOBJ>(index));
        if (type != 0) ++counts.gdi;
        if (type == OBJ_FONT) ++counts.fonts;
    }
}

inline BOOL CALLBACK CountWindow(HWND, LPARAM counter) {
    ++*reinterpret_cast<DWORD*>(counter);
    return TRUE;
}

inline BOOL CALLBACK CountWindowAndChildren(HWND hwnd, LPARAM counter) {
    CountWindow(hwnd, counter);
    ::EnumChildWindows(hwnd, &CountWindow, counter);
    return TRUE;
}

// The windows of this thread, children included.
inline DWORD CountThreadWindows() {
    DWORD count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindowAndChildren, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace detail

inline GuiObjects CountGuiObjects() {
    GuiObjects counts;
    ::SetLastError(0);
    counts.gdi = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    counts.user = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    if (counts.gdi == 0 && ::GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) {
        detail::CountWineGdiHandles(counts);
        counts.user = detail::CountThreadWindows();
    }
    return counts;
}

}  // namespace vantrel::testing
