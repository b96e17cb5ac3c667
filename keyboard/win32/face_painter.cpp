#include "keyboard/win32/face_painter.h"

#include <array>
#include <span>

#include "keyboard/core/face_design.h"
#include "keyboard/core/window_geometry.h"

namespace vantrel::win32 {
namespace {

COLORREF ToColorRef(const Rgb& c) { return RGB(c.r, c.g, c.b); }

void Fill(HDC dc, const RECT& rect, const Rgb& colour) {
    ::SetDCBrushColor(dc, ToColorRef(colour));
    ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

// A bold, unsmoothed face gives the pixel look of the key pictures.
unique_hfont LegendFont(int pixelHeight) {
    LOGFONTW font{};
    font.lfHeight = -pixelHeight;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = NONANTIALIASED_QUALITY;
    wcscpy(font.lfFaceName, L"Tahoma");
    return unique_hfont(::CreateFontIndirectW(&font));
}

// Outlines of the arrow legends in 96-DPI pixels around the key's centre.
constexpr POINT kLeftArrow[] = {{-7, 0}, {-1, -6}, {-1, -2}, {7, -2}, {7, 2}, {-1, 2}, {-1, 6}};
constexpr POINT kBackspaceArrow[] = {{-17, 0}, {-10, -6}, {-10, -2}, {17, -2}, {17, 2}, {-10, 2}, {-10, 6}};

enum class Turn { None, Half, Quarter, ThreeQuarter };

POINT Turned(POINT p, Turn turn) {
    switch (turn) {
        case Turn::Half: return {-p.x, -p.y};
        case Turn::Quarter: return {-p.y, p.x};        // left arrow turned to point up
        case Turn::ThreeQuarter: return {p.y, -p.x};   // ... and down
        case Turn::None: break;
    }
    return p;
}

}  // namespace

FacePainter::FacePainter(int dpi)
    : dpi_(dpi),
      letterFont_(LegendFont(ScaleLength(14, dpi))),
      wordFont_(LegendFont(ScaleLength(11, dpi))),
      narrowFont_(LegendFont(ScaleLength(10, dpi))) {}

void FacePainter::Paint(HDC dc, const KeyEntry& key, KeyFace face, const RECT& bounds) const {
    RECT legendBox = bounds;
    if (face == KeyFace::Pressed) {
        PaintPressedBackground(dc, bounds);
        // The pressed legend sits one pixel right and down of the normal one.
        ::OffsetRect(&legendBox, DetailPixels(dpi_), DetailPixels(dpi_));
    } else {
        PaintNormalBackground(dc, key, bounds);
    }
    PaintCorners(dc, bounds);
    legendBox.bottom -= DetailPixels(dpi_);  // centred above the dark lower edge
    PaintLegend(dc, key, face, legendBox);
}

void FacePainter::PaintNormalBackground(HDC dc, const KeyEntry& key, const RECT& bounds) const {
    const std::vector<Strip> strips = NormalFaceStrips(key.rect.height, dpi_);
    for (const Strip& strip : strips) {
        const RECT band{bounds.left, bounds.top + strip.top, bounds.right, bounds.top + strip.top + strip.height};
        Fill(dc, band, strip.colour);
    }
    // The edge darkens the ends of the row above it too, rounding the lower corners.
    const int d = DetailPixels(dpi_);
    const int edgeTop = bounds.top + strips.back().top;
    Fill(dc, {bounds.left, edgeTop - d, bounds.left + d, edgeTop}, kNearBlack);
    Fill(dc, {bounds.right - d, edgeTop - d, bounds.right, edgeTop}, kNearBlack);
}

void FacePainter::PaintPressedBackground(HDC dc, const RECT& bounds) const {
    const int d = DetailPixels(dpi_);
    Fill(dc, bounds, kPressedFrame);
    const RECT inner{bounds.left + d, bounds.top + d, bounds.right - d, bounds.bottom - d};
    Fill(dc, inner, kPressedFill);
}

void FacePainter::PaintCorners(HDC dc, const RECT& bounds) const {
    const int d = DetailPixels(dpi_);
    Fill(dc, {bounds.left, bounds.top, bounds.left + d, bounds.top + d}, kNearBlack);
    Fill(dc, {bounds.right - d, bounds.top, bounds.right, bounds.top + d}, kNearBlack);
    Fill(dc, {bounds.left, bounds.bottom - d, bounds.left + d, bounds.bottom}, kNearBlack);
    Fill(dc, {bounds.right - d, bounds.bottom - d, bounds.right, bounds.bottom}, kNearBlack);
}

void FacePainter::PaintLegend(HDC dc, const KeyEntry& key, KeyFace face, const RECT& box) const {
    if ((face == KeyFace::Small || face == KeyFace::PolishSmall) && key.smallLetter != 0) {
        PaintText(dc, &key.smallLetter, 1, nullptr, 0, box);
        return;
    }
    if (key.legend.glyph != Glyph::Text) {
        PaintGlyph(dc, key.legend.glyph, box);
        return;
    }
    PaintText(dc, key.legend.upper.data(), static_cast<int>(key.legend.upper.size()), key.legend.lower.data(),
              static_cast<int>(key.legend.lower.size()), box);
}

void FacePainter::PaintText(HDC dc, const wchar_t* upper, int upperLength, const wchar_t* lower, int lowerLength,
                            const RECT& box) const {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ToColorRef(kLegendColour));
    // A lone character gets the large font; two stacked symbols share the height.
    HFONT font = upperLength == 1 && lowerLength == 0 ? letterFont_.get() : wordFont_.get();
    if (upperLength > 1) {
        SIZE extent{};
        unique_select_object measure(dc, font);
        ::GetTextExtentPoint32W(dc, upper, upperLength, &extent);
        if (extent.cx > box.right - box.left - 2 * ScaleLength(2, dpi_)) font = narrowFont_.get();
    }
    unique_select_object select(dc, font);

    RECT line = box;
    if (lowerLength == 0) {
        ::DrawTextW(dc, upper, upperLength, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    // Two symbols: the shifted one above the unshifted one, each line centred in its half.
    const int middle = (box.top + box.bottom) / 2;
    RECT top{box.left, box.top + ScaleLength(2, dpi_), box.right, middle + ScaleLength(1, dpi_)};
    RECT bottom{box.left, middle - ScaleLength(1, dpi_), box.right, box.bottom - ScaleLength(2, dpi_)};
    ::DrawTextW(dc, upper, upperLength, &top, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::DrawTextW(dc, lower, lowerLength, &bottom, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void FacePainter::PaintGlyph(HDC dc, Glyph glyph, const RECT& box) const {
    const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    auto place = [&](POINT p) { return POINT{centre.x + ScaleLength(p.x, dpi_), centre.y + ScaleLength(p.y, dpi_)}; };

    if (glyph == Glyph::WindowFlag) {
        // Four panes, two by two, with a one-pixel cross between them.
        constexpr RECT kPanes[] = {{-6, -6, -1, -1}, {1, -6, 6, -1}, {-6, 1, -1, 6}, {1, 1, 6, 6}};
        for (const RECT& pane : kPanes) {
            const POINT a = place({pane.left, pane.top}), b = place({pane.right, pane.bottom});
            Fill(dc, {a.x, a.y, b.x, b.y}, kLegendColour);
        }
        return;
    }
    std::span<const POINT> outline = kLeftArrow;
    Turn turn = Turn::None;
    switch (glyph) {
        case Glyph::BackspaceArrow: outline = kBackspaceArrow; break;
        case Glyph::LeftArrow: break;
        case Glyph::RightArrow: turn = Turn::Half; break;
        case Glyph::UpArrow: turn = Turn::Quarter; break;
        case Glyph::DownArrow: turn = Turn::ThreeQuarter; break;
        default: return;  // the space bar has no legend
    }
    std::array<POINT, std::size(kBackspaceArrow)> points{};
    for (std::size_t i = 0; i < outline.size(); ++i) points[i] = place(Turned(outline[i], turn));

    unique_hpen pen(::CreatePen(PS_SOLID | PS_INSIDEFRAME, DetailPixels(dpi_), ToColorRef(kLegendColour)));
    unique_select_object selectPen(dc, pen.get());
    unique_select_object selectBrush(dc, ::GetStockObject(NULL_BRUSH));
    ::Polygon(dc, points.data(), static_cast<int>(outline.size()));
}

}  // namespace vantrel::win32
