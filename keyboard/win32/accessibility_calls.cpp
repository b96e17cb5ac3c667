#include "keyboard/win32/accessibility_calls.h"

#include "common/win32/system_library.h"

namespace vantrel::win32 {

const AccessibilityCalls& AccessibilityCalls::Get() {
    static const AccessibilityCalls calls;
    return calls;
}

// The libraries stay loaded for the life of the process: objects made through them may outlive
// any one call.
AccessibilityCalls::AccessibilityCalls() {
    HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    lresultFromObject_ = SystemFunction<decltype(lresultFromObject_)>(oleacc, "LresultFromObject");
    accessibleObjectFromWindow_ =
        SystemFunction<decltype(accessibleObjectFromWindow_)>(oleacc, "AccessibleObjectFromWindow");
    sysAllocStringLen_ = SystemFunction<decltype(sysAllocStringLen_)>(oleaut32, "SysAllocStringLen");
}

LRESULT AccessibilityCalls::LresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN object) const {
    return lresultFromObject_ != nullptr ? lresultFromObject_(riid, wParam, object) : 0;
}

HRESULT AccessibilityCalls::AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID riid,
                                                       void** object) const {
    return accessibleObjectFromWindow_ != nullptr ? accessibleObjectFromWindow_(window, objectId, riid, object)
                                                  : E_NOTIMPL;
}

BSTR AccessibilityCalls::SysAllocStringLen(const OLECHAR* text, UINT length) const {
    return sysAllocStringLen_ != nullptr ? sysAllocStringLen_(text, length) : nullptr;
}

}  // namespace vantrel::win32
