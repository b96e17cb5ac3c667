#include "keyboard/win32/pane_key_events.h"

#include <utility>

namespace vantrel::win32 {
namespace {

constexpr wchar_t kOwnerProperty[] = L"VantrelPaneKeyEvents";

}  // namespace

std::int16_t ModifierMaskNow() {
    std::int16_t mask = 0;
    if (::GetKeyState(VK_SHIFT) < 0) mask |= 1;
    if (::GetKeyState(VK_CONTROL) < 0) mask |= 2;
    if (::GetKeyState(VK_MENU) < 0) mask |= 4;
    return mask;
}

bool PaneKeyEvents::Attach(HWND pane, PaneKeyListener& listener) {
    Detach();
    if (!::SetPropW(pane, kOwnerProperty, this)) return false;
    pane_ = pane;
    listener_ = &listener;
    original_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaneKeyEvents::Proc)));
    return original_ != nullptr;
}

void PaneKeyEvents::Detach() {
    if (pane_ == nullptr) return;
    if (original_ != nullptr) ::SetWindowLongPtrW(pane_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    ::RemovePropW(pane_, kOwnerProperty);
    pane_ = nullptr;
    original_ = nullptr;
    listener_ = nullptr;
}

LRESULT CALLBACK PaneKeyEvents::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<PaneKeyEvents*>(::GetPropW(hwnd, kOwnerProperty));
    if (self == nullptr || self->original_ == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC original = self->original_;
    const auto keyCode = static_cast<std::int16_t>(wParam & 0xFF);
    PaneKeyListener* listener = self->listener_;
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const std::int16_t mask = ModifierMaskNow();
            listener->OnPaneKeyDown(keyCode, mask);
            self->characterTaken_ = message == WM_KEYDOWN && listener->OnPaneKeyTaken(keyCode, mask);
            if (self->characterTaken_) return 0;
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: listener->OnPaneKeyUp(keyCode); break;
        case WM_CHAR: {
            if (std::exchange(self->characterTaken_, false)) return 0;
            const LRESULT result = ::CallWindowProcW(original, hwnd, message, wParam, lParam);
            listener->OnPaneCharacter(static_cast<wchar_t>(wParam));
            return result;
        }
        case WM_NCDESTROY: self->Detach(); break;
        default: break;
    }
    return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace vantrel::win32
