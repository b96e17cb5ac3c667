// One key of the picture keyboard: a child window that draws its visible face and reports mouse
// presses and releases. It never takes the keyboard focus.
#pragma once

#include <windows.h>

#include "common/win32/base_window.h"
#include "keyboard/core/key_table.h"
#include "keyboard/win32/face_painter.h"

namespace vantrel::win32 {

class KeyListener {
public:
    virtual void OnKeyPress(const KeyEntry& key) = 0;
    virtual void OnKeyRelease(const KeyEntry& key) = 0;

protected:
    ~KeyListener() = default;
};

class PictureKey : public BaseWindow<PictureKey> {
public:
    PictureKey(const KeyEntry& key, const FacePainter& painter, KeyListener& listener);

    bool Create(HWND parent, int id, const PixelRect& rect);  // rect in device pixels
    void Place(const PixelRect& rect);   // device pixels in the parent's client area
    void UsePainter(const FacePainter& painter);

    const KeyEntry& Entry() const { return key_; }

    // Face changes: the caller makes the new face visible first and then hides the others,
    // in the order its handler gives. A face the key does not have is ignored.
    void ShowFace(KeyFace face);
    void HideFace(KeyFace face);
    FaceSet VisibleFaces() const { return visible_; }

    // Draws what is visible now into `dc`, at the window's size.
    void Paint(HDC dc) const;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnPaint();
    void OnButtonDown(UINT button);
    void OnButtonUp(UINT button);
    void OnCaptureChanged();
    void FinishPress();

    const KeyEntry& key_;
    const FacePainter* painter_;
    KeyListener& listener_;
    FaceSet visible_{KeyFace::Normal};
    KeyFace drawn_ = KeyFace::Normal;  // the face shown last, drawn while others are still visible
    UINT heldButton_ = 0;              // the button whose press waits for its release
};

}  // namespace vantrel::win32
