#include "keyboard/win32/picture_key.h"

#include <string>

#include "keyboard/core/face_design.h"
#include "keyboard/win32/control_ids.h"

namespace vantrel::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VantrelKey";

}  // namespace

PictureKey::PictureKey(const KeyEntry& key, const FacePainter& painter, KeyListener& listener)
    : key_(key), painter_(&painter), listener_(listener) {}

bool PictureKey::Create(HWND parent, int id, const PixelRect& rect) {
    RegisterOnce(kClassName, [](WNDCLASSEXW& wc) { wc.style = CS_HREDRAW | CS_VREDRAW; });
    const std::wstring name = KeyName(key_);
    return CreateWindowFor(0, kClassName, name.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect.x, rect.y,
                           rect.width, rect.height,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

void PictureKey::Place(const PixelRect& rect) {
    ::SetWindowPos(Hwnd(), nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PictureKey::UsePainter(const FacePainter& painter) {
    painter_ = &painter;
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void PictureKey::ShowFace(KeyFace face) {
    if (!key_.faces.Has(face)) return;
    visible_.Add(face);
    drawn_ = face;
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void PictureKey::HideFace(KeyFace face) {
    if (!visible_.Has(face)) return;
    visible_.Remove(face);
    if (drawn_ == face) {
        for (KeyFace other : kAllFaces)
            if (visible_.Has(other)) drawn_ = other;
    }
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void PictureKey::Paint(HDC dc) const {
    RECT bounds{};
    ::GetClientRect(Hwnd(), &bounds);
    if (visible_.Count() == 0) {  // nothing visible: the window's background shows through
        ::SetDCBrushColor(dc, RGB(kWindowBackground.r, kWindowBackground.g, kWindowBackground.b));
        ::FillRect(dc, &bounds, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
        return;
    }
    painter_->Paint(dc, key_, drawn_, bounds);
}

LRESULT PictureKey::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: OnPaint(); return 0;
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
        case WM_ERASEBKGND: return 1;  // the face covers the whole window
        case WM_LBUTTONDOWN: OnButtonDown(WM_LBUTTONUP); return 0;
        case WM_RBUTTONDOWN: OnButtonDown(WM_RBUTTONUP); return 0;
        case WM_MBUTTONDOWN: OnButtonDown(WM_MBUTTONUP); return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: OnButtonUp(message); return 0;
        case WM_CAPTURECHANGED: OnCaptureChanged(); return 0;
        case kMsgGetVisibleFaces: return visible_.Bits();
        default: return DefaultHandling(message, wParam, lParam);
    }
}

void PictureKey::OnPaint() {
    unique_paint paint(Hwnd());
    Paint(paint.dc());
}

void PictureKey::OnButtonDown(UINT releaseMessage) {
    if (heldButton_ != 0) return;  // a second button while one is held: one click at a time
    heldButton_ = releaseMessage;
    // The release comes to this key wherever the pointer is by then.
    ::SetCapture(Hwnd());
    listener_.OnKeyPress(key_);
}

void PictureKey::OnButtonUp(UINT message) {
    if (message != heldButton_) return;
    FinishPress();
}

void PictureKey::OnCaptureChanged() {
    // Capture taken away (another window, a system menu): the button's release will never
    // arrive here, so the click completes now rather than leaving the key held.
    if (heldButton_ != 0 && ::GetCapture() != Hwnd()) FinishPress();
}

void PictureKey::FinishPress() {
    heldButton_ = 0;
    if (::GetCapture() == Hwnd()) ::ReleaseCapture();  // sends WM_CAPTURECHANGED, which finds nothing held
    listener_.OnKeyRelease(key_);
}

}  // namespace vantrel::win32
