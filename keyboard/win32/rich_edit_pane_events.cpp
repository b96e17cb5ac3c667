// The pane's messages as its listener hears them, before or after the control acts on them.
#include <richedit.h>

#include <utility>

#include "keyboard/win32/rich_edit_pane.h"

namespace vantrel::win32 {
namespace {

constexpr wchar_t kOwnerProperty[] = L"VantrelRichEditPane";

bool IsModifier(std::int16_t keyCode) {
    return keyCode == VK_SHIFT || keyCode == VK_CONTROL || keyCode == VK_MENU || keyCode == VK_LSHIFT ||
           keyCode == VK_RSHIFT || keyCode == VK_LCONTROL || keyCode == VK_RCONTROL || keyCode == VK_LMENU ||
           keyCode == VK_RMENU;
}

// Messages by which a person or a program changes the text or the selection, other than a
// character typed.
bool ChangesThePane(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR:
        case WM_UNDO:
        case WM_SETTEXT:
        case EM_SETSEL:
        case EM_EXSETSEL:
        case EM_REPLACESEL:
        case EM_STREAMIN:
        case EM_UNDO:
        case EM_REDO:
        case EM_SETTEXTEX:
        case EM_PASTESPECIAL: return true;
        default: return false;
    }
}

}  // namespace

std::int16_t ModifierMaskNow() {
    std::int16_t mask = 0;
    if (::GetKeyState(VK_SHIFT) < 0) mask |= 1;
    if (::GetKeyState(VK_CONTROL) < 0) mask |= 2;
    if (::GetKeyState(VK_MENU) < 0) mask |= 4;
    return mask;
}

bool RichEditPane::Attach(HWND pane, PaneListener& listener) {
    Detach();
    if (!::SetPropW(pane, kOwnerProperty, this)) return false;
    pane_ = pane;
    listener_ = &listener;
    original_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RichEditPane::Proc)));
    return original_ != nullptr;
}

void RichEditPane::Detach() {
    if (pane_ == nullptr) return;
    if (original_ != nullptr) ::SetWindowLongPtrW(pane_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    ::RemovePropW(pane_, kOwnerProperty);
    pane_ = nullptr;
    original_ = nullptr;
    listener_ = nullptr;
}

LRESULT CALLBACK RichEditPane::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<RichEditPane*>(::GetPropW(hwnd, kOwnerProperty));
    if (self == nullptr || self->original_ == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC original = self->original_;
        self->Detach();
        return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    return self->Handle(hwnd, message, wParam, lParam);
}

LRESULT RichEditPane::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Kept: a listener may end the window, and the control with it, while it hears a message.
    const WNDPROC original = original_;
    PaneListener* listener = listener_;
    const auto keyCode = static_cast<std::int16_t>(wParam & 0xFF);
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const std::int16_t mask = ModifierMaskNow();
            listener->OnPaneKeyDown(keyCode, mask);
            characterTaken_ = message == WM_KEYDOWN && listener->OnPaneKeyTaken(keyCode, mask);
            if (characterTaken_) return 0;
            if (!IsModifier(keyCode)) listener->OnPaneChanged();
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: listener->OnPaneKeyUp(keyCode); break;
        case WM_CHAR: {
            if (std::exchange(characterTaken_, false)) return 0;
            const LRESULT result = ::CallWindowProcW(original, hwnd, message, wParam, lParam);
            listener->OnPaneCharacter(static_cast<wchar_t>(wParam));
            return result;
        }
        default:
            if (ChangesThePane(message)) listener->OnPaneChanged();
            break;
    }
    return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace vantrel::win32
