// The face changes the key handlers make, each in its fixed order: the new face made visible
// first, then the others hidden.
#pragma once

#include <optional>
#include <span>

#include "keyboard/core/key_table.h"
#include "keyboard/core/window_ports.h"

namespace vantrel {

// The small or Polish small face of a key, or nothing.
std::optional<KeyFace> SmallFaceOf(const KeyEntry& key);

// Pressed visible; then the small or Polish small face, if any, and the normal face hidden.
void ShowPressed(FaceBoard& faces, const KeyEntry& key);
// Normal visible; then the small or Polish small face, if any, and the pressed face hidden.
void ShowNormal(FaceBoard& faces, const KeyEntry& key);
// Small (or Polish small) visible; then pressed and normal hidden.
void ShowSmall(FaceBoard& faces, const KeyEntry& key);
// Normal visible; then pressed and small (or Polish small) hidden: the order in which the Shift
// keys put the capitals back.
void ShowCapital(FaceBoard& faces, const KeyEntry& key);

// The 35 keys whose faces the Shift keys switch, in the order they are switched: the nine
// Polish letters, then the 26 Latin letters row by row.
std::span<const KeyEntry* const> ShiftGroup();

}  // namespace vantrel
