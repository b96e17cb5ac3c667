// Draws key faces with GDI at a given DPI: the grey bands, the dark edge and corners, the legend.
#pragma once

#include <windows.h>

#include "common/win32/handles.h"
#include "keyboard/core/key_table.h"

namespace vantrel::win32 {

class FacePainter {
public:
    explicit FacePainter(int dpi);
    FacePainter(const FacePainter&) = delete;
    FacePainter& operator=(const FacePainter&) = delete;

    int Dpi() const { return dpi_; }

    // Draws `face` of `key` filling `bounds`.
    void Paint(HDC dc, const KeyEntry& key, KeyFace face, const RECT& bounds) const;

private:
    void PaintNormalBackground(HDC dc, const KeyEntry& key, const RECT& bounds) const;
    void PaintPressedBackground(HDC dc, const RECT& bounds) const;
    void PaintCorners(HDC dc, const RECT& bounds) const;
    void PaintLegend(HDC dc, const KeyEntry& key, KeyFace face, const RECT& box) const;
    void PaintText(HDC dc, const wchar_t* upper, int upperLength, const wchar_t* lower, int lowerLength,
                   const RECT& box) const;
    void PaintGlyph(HDC dc, Glyph glyph, const RECT& box) const;

    int dpi_;
    unique_hfont letterFont_;    // a lone character: the letters
    unique_hfont wordFont_;      // words (Esc, F10, Enter) and stacked symbols
    unique_hfont narrowFont_;    // words too wide for the word font: Home, PgUp
};

}  // namespace vantrel::win32
