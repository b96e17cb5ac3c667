#include "keyboard/core/key_faces.h"

#include <array>

namespace vantrel {

std::optional<KeyFace> SmallFaceOf(const KeyEntry& key) {
    if (key.faces.Has(KeyFace::Small)) return KeyFace::Small;
    if (key.faces.Has(KeyFace::PolishSmall)) return KeyFace::PolishSmall;
    return std::nullopt;
}

void ShowPressed(FaceBoard& faces, const KeyEntry& key) {
    faces.ShowFace(key, KeyFace::Pressed);
    if (const auto small = SmallFaceOf(key)) faces.HideFace(key, *small);
    faces.HideFace(key, KeyFace::Normal);
}

void ShowNormal(FaceBoard& faces, const KeyEntry& key) {
    faces.ShowFace(key, KeyFace::Normal);
    if (const auto small = SmallFaceOf(key)) faces.HideFace(key, *small);
    faces.HideFace(key, KeyFace::Pressed);
}

void ShowSmall(FaceBoard& faces, const KeyEntry& key) {
    if (const auto small = SmallFaceOf(key)) {
        faces.ShowFace(key, *small);
        faces.HideFace(key, KeyFace::Pressed);
        faces.HideFace(key, KeyFace::Normal);
    }
}

void ShowCapital(FaceBoard& faces, const KeyEntry& key) {
    faces.ShowFace(key, KeyFace::Normal);
    faces.HideFace(key, KeyFace::Pressed);
    if (const auto small = SmallFaceOf(key)) faces.HideFace(key, *small);
}

std::span<const KeyEntry* const> ShiftGroup() {
    static const auto group = [] {
        std::array<const KeyEntry*, 35> keys{};
        std::size_t n = 0;
        for (KeyFace face : {KeyFace::PolishSmall, KeyFace::Small})
            for (const KeyEntry& key : KeyTable())
                if (key.faces.Has(face) && n < keys.size()) keys[n++] = &key;
        return keys;
    }();
    return group;
}

}  // namespace vantrel
