// A window class whose window procedure hands every message to the C++ object that owns the
// HWND. Derived classes implement `LRESULT HandleMessage(UINT, WPARAM, LPARAM)` and may call
// DefaultHandling for what they leave alone.
#pragma once

#include <windows.h>

#include "common/win32/handles.h"

namespace vantrel::win32 {

template <typename Derived>
class BaseWindow {
public:
    BaseWindow() = default;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    HWND Hwnd() const { return hwnd_.get(); }

protected:
    // The derived object is gone by now: the window is destroyed without calling back into it.
    ~BaseWindow() {
        if (hwnd_) ::SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);
    }

    // Registers the class once per process; `configure` may set the style, brush and icons.
    template <typename Configure>
    static void RegisterOnce(const wchar_t* className, Configure configure) {
        WNDCLASSEXW wc{};
        if (::GetClassInfoExW(::GetModuleHandleW(nullptr), className, &wc)) return;
        wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &BaseWindow::WindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = className;
        configure(wc);
        ::RegisterClassExW(&wc);
    }

    bool CreateWindowFor(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x,
                         int y, int width, int height, HWND parent, HMENU menuOrId) {
        ::CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, menuOrId,
                          ::GetModuleHandleW(nullptr), static_cast<Derived*>(this));
        return Hwnd() != nullptr;
    }

    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
        return ::DefWindowProcW(Hwnd(), message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
        Derived* self = nullptr;
        if (message == WM_NCCREATE) {
            self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->hwnd_.reset(hwnd);
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<Derived*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        }
        if (self == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);

        const LRESULT result = self->HandleMessage(message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            // The window is gone: the object no longer owns it.
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            (void)self->hwnd_.release();
        }
        return result;
    }

    unique_hwnd hwnd_;
};

}  // namespace vantrel::win32
