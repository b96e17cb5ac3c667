// Where the keys stand in the window's client area at a given DPI, and which key is under a point.
#pragma once

#include "keyboard/core/key_table.h"

namespace vantrel {

// The keys' area at 96 DPI: from the top-left key to the rows' right end and the bottom row's foot.
PixelRect KeysArea();

// The key under a point of the client area, in device pixels at `dpi`. Points between keys and
// outside them belong to no key.
const KeyEntry* KeyAtPoint(int x, int y, int dpi);

}  // namespace vantrel
