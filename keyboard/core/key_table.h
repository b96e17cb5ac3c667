// The 93 keys of the picture keyboard: place, faces, legend, release action and the physical key
// each one mirrors. One constant table; the window makes its keys from it and nothing else
// describes a single key.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// Client-area pixels at 96 DPI.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr int Right() const { return x + width; }
    constexpr int Bottom() const { return y + height; }
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class KeyFace : std::uint8_t { Normal, Pressed, Small, PolishSmall };
inline constexpr KeyFace kAllFaces[] = {KeyFace::Normal, KeyFace::Pressed, KeyFace::Small,
                                        KeyFace::PolishSmall};

// A set of faces, one bit per KeyFace.
class FaceSet {
public:
    constexpr FaceSet() = default;
    constexpr FaceSet(std::initializer_list<KeyFace> faces) {
        for (KeyFace f : faces) bits_ |= Bit(f);
    }
    constexpr bool Has(KeyFace f) const { return (bits_ & Bit(f)) != 0; }
    constexpr void Add(KeyFace f) { bits_ |= Bit(f); }
    constexpr void Remove(KeyFace f) { bits_ &= static_cast<std::uint8_t>(~Bit(f)); }
    constexpr int Count() const { return std::popcount(bits_); }
    constexpr std::uint8_t Bits() const { return bits_; }
    static constexpr FaceSet FromBits(std::uint8_t bits) { FaceSet s; s.bits_ = bits & 0x0F; return s; }
    friend constexpr bool operator==(FaceSet, FaceSet) = default;

private:
    static constexpr std::uint8_t Bit(KeyFace f) { return static_cast<std::uint8_t>(1u << static_cast<int>(f)); }
    std::uint8_t bits_ = 0;
};

// Suffix of a face's name after the key identifier: "", "d", "s", "p".
std::string_view FaceSuffix(KeyFace face);

enum class KeyAction : std::uint8_t { Keystroke, CharacterPair, SnippetPair, Special };

// What the legend shows. Text legends carry one line, or two (shifted symbol above unshifted).
enum class Glyph : std::uint8_t { Text, BackspaceArrow, UpArrow, LeftArrow, DownArrow, RightArrow, WindowFlag, Blank };

struct Legend {
    Glyph glyph = Glyph::Text;
    std::wstring_view upper;   // the only line of a one-line legend
    std::wstring_view lower;   // empty unless the legend has two lines
};

// The seven physical keys that are shown by asking whether they are down now.
enum class Probe : std::uint8_t { None, ShiftKey, ShiftKeyR, CtrlKey, CtrlKeyR, AltKey, AltKeyR, TabKey };

enum class PhysicalKind : std::uint8_t { None, Code, Probe };

struct PhysicalKey {
    PhysicalKind kind = PhysicalKind::None;
    std::uint8_t virtualKey = 0;   // the physical key's code, also for a probe key
    Probe probe = Probe::None;
};

struct KeyEntry {
    std::string_view id;           // "R4C8": also the name of the normal face
    int row = 0, column = 0;
    PixelRect rect;
    FaceSet faces;
    Legend legend;
    wchar_t smallLetter = 0;       // letter of the small or Polish small face, 0 when there is none
    std::wstring_view name;        // name of the legend when it is not its text (see KeyName)
    KeyAction action = KeyAction::Special;
    std::string_view keystroke;    // Keystroke: brace string
    wchar_t shifted = 0;           // CharacterPair: first (shifted) and second (unshifted) character
    wchar_t unshifted = 0;
    int shiftedSlot = 0;           // SnippetPair: slot of the capital and of the small letter
    int unshiftedSlot = 0;
    PhysicalKey physical;
};

inline constexpr int kKeyCount = 93;
inline constexpr int kRowCount = 7;
inline constexpr int kRowLengths[kRowCount] = {15, 15, 14, 14, 13, 13, 9};

std::span<const KeyEntry> KeyTable();

const KeyEntry* FindKey(std::string_view id);
const KeyEntry* FindKeyByVirtualKey(int virtualKey);  // only keys mirrored by code
const KeyEntry* FindKeyByProbe(Probe probe);

// The legend's name, as assistive tools read it: "Esc", "Ą", "Backspace", "Space", "! 1".
std::wstring KeyName(const KeyEntry& key);

// Index of an entry in KeyTable().
int KeyIndex(const KeyEntry& key);

}  // namespace vantrel
