// The picture keyboard: one child window that owns the visible faces of all 93 keys, draws them,
// and turns mouse input into the press and release of a key. It never takes the keyboard focus.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "common/win32/base_window.h"
#include "common/win32/handles.h"
#include "keyboard/core/key_table.h"
#include "keyboard/win32/face_painter.h"

namespace vantrel::win32 {

class KeyAccessible;

class KeyListener {
public:
    virtual void OnKeyPress(const KeyEntry& key) = 0;
    virtual void OnKeyRelease(const KeyEntry& key) = 0;

protected:
    ~KeyListener() = default;
};

class KeySurface : public BaseWindow<KeySurface> {
public:
    explicit KeySurface(KeyListener& listener);
    ~KeySurface();

    // Made at the window's DPI over the keys' area of the parent's client area.
    bool Create(HWND parent, int id, int dpi);
    // Moves, resizes and redraws everything for another DPI.
    void UseDpi(int dpi);
    int Dpi() const { return dpi_; }

    // Face changes: the caller makes the new face visible first and then hides the others, in
    // the order its handler gives. A face the key does not have is ignored.
    void ShowFace(const KeyEntry& key, KeyFace face);
    void HideFace(const KeyEntry& key, KeyFace face);
    FaceSet VisibleFaces(const KeyEntry& key) const;

    // A key's rectangle in device pixels: in the parent's client area, and in this window's.
    RECT KeyRectInParent(const KeyEntry& key) const;
    RECT KeyRect(const KeyEntry& key) const;
    // The key under a point of this window's client area; none between keys and outside.
    const KeyEntry* KeyAt(POINT point) const;

    // Presses and releases a key as a left click would; used by assistive tools.
    void Click(const KeyEntry& key);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnPaint();
    void OnButtonDown(UINT releaseMessage, LPARAM position);
    void OnButtonUp(UINT message);
    void OnCaptureChanged();
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void FinishPress();

    // The surface's rectangle in the parent, at the current DPI.
    RECT Bounds() const;
    void MakeBackBuffer();
    void DrawKey(const KeyEntry& key);
    void DrawAll();
    void Print(HDC dc) const;
    void Repaint(const KeyEntry& key);

    KeyListener& listener_;
    int dpi_ = 96;
    std::unique_ptr<FacePainter> painter_;
    std::array<FaceSet, kKeyCount> visible_;
    std::array<KeyFace, kKeyCount> drawn_;  // the face shown last, drawn while others are still visible
    // The picture of all keys: a face change redraws its key here and repaints that rectangle.
    offscreen_canvas back_;
    const KeyEntry* held_ = nullptr;  // the key whose press waits for its release
    UINT heldButton_ = 0;             // ... and the button message that releases it
    com_ptr<KeyAccessible> accessible_;  // made when a tool first asks, cut off when the window goes
};

}  // namespace vantrel::win32
