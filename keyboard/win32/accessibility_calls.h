// The few calls of the accessibility libraries (oleacc, oleaut32) that the picture keyboard's
// accessible object needs, loaded from the system folder the first time an assistive tool asks
// for it: most runs never do, and start-up does not wait for them.
#pragma once

#include <windows.h>
#include <oleacc.h>

namespace vantrel::win32 {

class AccessibilityCalls {
public:
    static const AccessibilityCalls& Get();
    bool Loaded() const { return lresultFromObject_ != nullptr && sysAllocStringLen_ != nullptr; }

    LRESULT LresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN object) const;
    HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object) const;
    BSTR SysAllocStringLen(const OLECHAR* text, UINT length) const;

private:
    AccessibilityCalls();

    decltype(&::LresultFromObject) lresultFromObject_ = nullptr;
    decltype(&::AccessibleObjectFromWindow) accessibleObjectFromWindow_ = nullptr;
    decltype(&::SysAllocStringLen) sysAllocStringLen_ = nullptr;
};

}  // namespace vantrel::win32
