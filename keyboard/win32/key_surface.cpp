#include "keyboard/win32/key_surface.h"

#include <windowsx.h>

#include <utility>

#include "keyboard/core/face_design.h"
#include "keyboard/core/key_layout.h"
#include "keyboard/core/window_geometry.h"
#include "keyboard/win32/accessibility_calls.h"
#include "keyboard/win32/control_ids.h"
#include "keyboard/win32/key_accessible.h"

namespace vantrel::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VantrelKeySurface";

RECT ToRect(const PixelRect& r) { return {r.x, r.y, r.Right(), r.Bottom()}; }

std::size_t IndexOf(const KeyEntry& key) { return static_cast<std::size_t>(KeyIndex(key)); }

}  // namespace

KeySurface::KeySurface(KeyListener& listener) : listener_(listener) {
    visible_.fill(FaceSet{KeyFace::Normal});
    drawn_.fill(KeyFace::Normal);
}

KeySurface::~KeySurface() {
    if (accessible_) accessible_->Disconnect();
}

bool KeySurface::Create(HWND parent, int id, int dpi) {
    RegisterOnce(kClassName, [](WNDCLASSEXW&) {});
    dpi_ = dpi;
    painter_ = std::make_unique<FacePainter>(dpi_);
    const RECT bounds = Bounds();
    if (!CreateWindowFor(0, kClassName, L"Keyboard", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, bounds.left, bounds.top,
                         bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))))
        return false;
    MakeBackBuffer();
    return static_cast<bool>(back_);
}

void KeySurface::UseDpi(int dpi) {
    dpi_ = dpi;
    painter_ = std::make_unique<FacePainter>(dpi_);
    const RECT bounds = Bounds();
    ::SetWindowPos(Hwnd(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    MakeBackBuffer();
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

RECT KeySurface::Bounds() const { return ToRect(ScaleRect(KeysArea(), dpi_)); }

RECT KeySurface::KeyRectInParent(const KeyEntry& key) const { return ToRect(ScaleRect(key.rect, dpi_)); }

RECT KeySurface::KeyRect(const KeyEntry& key) const {
    RECT rect = KeyRectInParent(key);
    const RECT bounds = Bounds();
    ::OffsetRect(&rect, -bounds.left, -bounds.top);
    return rect;
}

const KeyEntry* KeySurface::KeyAt(POINT point) const {
    const RECT bounds = Bounds();
    return KeyAtPoint(point.x + bounds.left, point.y + bounds.top, dpi_);
}

void KeySurface::ShowFace(const KeyEntry& key, KeyFace face) {
    if (!key.faces.Has(face)) return;
    const std::size_t i = IndexOf(key);
    if (visible_[i].Has(face) && drawn_[i] == face) return;  // a key held down repeats: nothing to draw
    const bool wasPressed = visible_[i].Has(KeyFace::Pressed);
    visible_[i].Add(face);
    drawn_[i] = face;
    Repaint(key);
    if (!wasPressed && face == KeyFace::Pressed && accessible_) accessible_->StateChanged(key);
}

void KeySurface::HideFace(const KeyEntry& key, KeyFace face) {
    const std::size_t i = IndexOf(key);
    if (!visible_[i].Has(face)) return;
    visible_[i].Remove(face);
    if (drawn_[i] == face) {
        for (KeyFace other : kAllFaces)
            if (visible_[i].Has(other)) drawn_[i] = other;
    }
    Repaint(key);
    if (face == KeyFace::Pressed && accessible_) accessible_->StateChanged(key);
}

FaceSet KeySurface::VisibleFaces(const KeyEntry& key) const { return visible_[IndexOf(key)]; }

void KeySurface::Repaint(const KeyEntry& key) {
    if (!back_) return;
    DrawKey(key);
    const RECT rect = KeyRect(key);
    ::InvalidateRect(Hwnd(), &rect, FALSE);
}

void KeySurface::MakeBackBuffer() {
    const RECT bounds = Bounds();
    unique_window_dc screen(Hwnd());
    back_ = offscreen_canvas(screen.get(), bounds.right - bounds.left, bounds.bottom - bounds.top);
    DrawAll();
}

void KeySurface::DrawAll() {
    if (!back_) return;
    // The gaps between keys show the window's background.
    const RECT bounds = Bounds();
    const RECT all{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    ::SetDCBrushColor(back_.dc(), RGB(kWindowBackground.r, kWindowBackground.g, kWindowBackground.b));
    ::FillRect(back_.dc(), &all, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    for (const KeyEntry& key : KeyTable()) DrawKey(key);
}

void KeySurface::DrawKey(const KeyEntry& key) {
    const std::size_t i = IndexOf(key);
    const RECT rect = KeyRect(key);
    if (visible_[i].Count() == 0) {  // nothing visible: the window's background shows through
        ::SetDCBrushColor(back_.dc(), RGB(kWindowBackground.r, kWindowBackground.g, kWindowBackground.b));
        ::FillRect(back_.dc(), &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
        return;
    }
    painter_->Paint(back_.dc(), key, drawn_[i], rect);
}

void KeySurface::Print(HDC dc) const {
    const RECT bounds = Bounds();
    ::BitBlt(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, back_.dc(), 0, 0, SRCCOPY);
}

LRESULT KeySurface::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: OnPaint(); return 0;
        case WM_PRINTCLIENT: Print(reinterpret_cast<HDC>(wParam)); return 0;
        case WM_ERASEBKGND: return 1;  // the picture covers the whole window
        case WM_LBUTTONDOWN: OnButtonDown(WM_LBUTTONUP, lParam); return 0;
        case WM_RBUTTONDOWN: OnButtonDown(WM_RBUTTONUP, lParam); return 0;
        case WM_MBUTTONDOWN: OnButtonDown(WM_MBUTTONUP, lParam); return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: OnButtonUp(message); return 0;
        case WM_CAPTURECHANGED: OnCaptureChanged(); return 0;
        case WM_GETOBJECT: return OnGetObject(wParam, lParam);
        case kMsgClickKey:
            if (wParam < KeyTable().size()) Click(KeyTable()[wParam]);
            return 0;
        case kMsgGetVisibleFaces:
            return wParam < KeyTable().size() ? VisibleFaces(KeyTable()[wParam]).Bits() : 0;
        case WM_DESTROY: OnDestroy(); return 0;
        default: return DefaultHandling(message, wParam, lParam);
    }
}

void KeySurface::OnPaint() {
    unique_paint paint(Hwnd());
    const RECT& dirty = paint.area();
    ::BitBlt(paint.dc(), dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, back_.dc(),
             dirty.left, dirty.top, SRCCOPY);
}

void KeySurface::OnButtonDown(UINT releaseMessage, LPARAM position) {
    if (held_ != nullptr) return;  // a second button while one is held: one click at a time
    const KeyEntry* key = KeyAt({GET_X_LPARAM(position), GET_Y_LPARAM(position)});
    if (key == nullptr) return;  // between keys
    held_ = key;
    heldButton_ = releaseMessage;
    // The release comes to this key wherever the pointer is by then.
    ::SetCapture(Hwnd());
    listener_.OnKeyPress(*key);
}

void KeySurface::OnButtonUp(UINT message) {
    if (held_ == nullptr || message != heldButton_) return;
    FinishPress();
}

void KeySurface::OnCaptureChanged() {
    // Capture taken away (another window, a system menu): the button's release will never
    // arrive here, so the click completes now rather than leaving the key held.
    if (held_ != nullptr && ::GetCapture() != Hwnd()) FinishPress();
}

void KeySurface::FinishPress() {
    const KeyEntry& key = *std::exchange(held_, nullptr);
    heldButton_ = 0;
    if (::GetCapture() == Hwnd()) ::ReleaseCapture();  // sends WM_CAPTURECHANGED, which finds nothing held
    listener_.OnKeyRelease(key);
}

void KeySurface::Click(const KeyEntry& key) {
    if (held_ != nullptr) return;  // a mouse click is under way
    listener_.OnKeyPress(key);
    listener_.OnKeyRelease(key);
}

LRESULT KeySurface::OnGetObject(WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return DefaultHandling(WM_GETOBJECT, wParam, lParam);
    if (!accessible_) *accessible_.put() = new KeyAccessible(*this);
    return AccessibilityCalls::Get().LresultFromObject(__uuidof(IAccessible), wParam, accessible_.get());
}

void KeySurface::OnDestroy() {
    // Tools may still hold the accessible object; from now on it answers that the window is gone.
    if (accessible_) accessible_->Disconnect();
    accessible_.reset();
}

}  // namespace vantrel::win32
