#include "keyboard/core/key_layout.h"

#include <algorithm>
#include <climits>

#include "keyboard/core/window_geometry.h"

namespace vantrel {

PixelRect KeysArea() {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const KeyEntry& key : KeyTable()) {
        left = std::min(left, key.rect.x);
        top = std::min(top, key.rect.y);
        right = std::max(right, key.rect.Right());
        bottom = std::max(bottom, key.rect.Bottom());
    }
    return {left, top, right - left, bottom - top};
}

const KeyEntry* KeyAtPoint(int x, int y, int dpi) {
    for (const KeyEntry& key : KeyTable()) {
        const PixelRect r = ScaleRect(key.rect, dpi);
        if (x >= r.x && x < r.Right() && y >= r.y && y < r.Bottom()) return &key;
    }
    return nullptr;
}

}  // namespace vantrel
