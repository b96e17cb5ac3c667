#include <gtest/gtest.h>

#include "keyboard/core/key_layout.h"
#include "keyboard/core/window_geometry.h"

namespace vantrel {
namespace {

TEST(KeyLayout, EveryKeysCentreAndCornersBelongToThatKey) {
    for (int dpi : {96, 144}) {
        for (const KeyEntry& key : KeyTable()) {
            const PixelRect r = ScaleRect(key.rect, dpi);
            const int right = r.Right() - 1, bottom = r.Bottom() - 1;
            for (auto [x, y] : {std::pair{r.x + r.width / 2, r.y + r.height / 2}, std::pair{r.x, r.y},
                                std::pair{right, r.y}, std::pair{r.x, bottom}, std::pair{right, bottom}}) {
                const KeyEntry* found = KeyAtPoint(x, y, dpi);
                ASSERT_NE(found, nullptr) << key.id << " at " << x << "," << y << " (" << dpi << " DPI)";
                EXPECT_EQ(found->id, key.id) << x << "," << y << " (" << dpi << " DPI)";
            }
        }
    }
}

TEST(KeyLayout, GapsAndTheOutsideBelongToNoKey) {
    struct Point {
        int x, y;
    };
    // At 96 DPI: between Esc and F1, between rows 1 and 2, after the space bar, left of the
    // keyboard, below it, above it in the edit pane, and past the rows' right end.
    const Point gaps96[] = {{38, 420}, {39, 420}, {20, 441}, {20, 447}, {318, 660},
                            {7, 500},  {100, 680}, {100, 300}, {486, 420}, {487, 500}};
    for (const Point& p : gaps96) EXPECT_EQ(KeyAtPoint(p.x, p.y, 96), nullptr) << p.x << "," << p.y;
    // The same places at 144 DPI, where Esc ends at 57 and F1 starts at 60.
    const Point gaps144[] = {{57, 630}, {59, 630}, {30, 662}, {30, 671}, {478, 990}, {11, 750}, {150, 1020}};
    for (const Point& p : gaps144) EXPECT_EQ(KeyAtPoint(p.x, p.y, 144), nullptr) << p.x << "," << p.y;
    EXPECT_EQ(KeyAtPoint(60, 630, 144)->id, "R1C2");
}

TEST(KeyLayout, TheKeysAreaEnclosesEveryKeyExactly) {
    EXPECT_EQ(KeysArea(), (PixelRect{8, 408, 479, 272}));
}

}  // namespace
}  // namespace vantrel
