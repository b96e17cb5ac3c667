#include "keyboard/core/key_table.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr int Digits(std::string_view s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from; i < to; ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// "R<row>C<column>"
constexpr KeyEntry Identified(std::string_view id, PixelRect rect) {
    KeyEntry key;
    key.id = id;
    const std::size_t c = id.find('C');
    key.row = Digits(id, 1, c);
    key.column = Digits(id, c + 1, id.size());
    key.rect = rect;
    key.faces = {KeyFace::Normal, KeyFace::Pressed};
    return key;
}

constexpr Legend TextLegend(std::wstring_view text) { return {Glyph::Text, text, {}}; }
constexpr Legend GlyphLegend(Glyph glyph) { return {glyph, {}, {}}; }

constexpr PhysicalKey NoPhysical() { return {}; }
constexpr PhysicalKey ByCode(int vk) { return {PhysicalKind::Code, static_cast<std::uint8_t>(vk), Probe::None}; }
constexpr PhysicalKey ByProbe(Probe probe, int vk) {
    return {PhysicalKind::Probe, static_cast<std::uint8_t>(vk), probe};
}

// A command key: sends its keystroke string.
constexpr KeyEntry Command(std::string_view id, PixelRect rect, Legend legend, std::wstring_view name,
                           std::string_view keystroke, PhysicalKey physical) {
    KeyEntry key = Identified(id, rect);
    key.legend = legend;
    key.name = name.empty() ? legend.upper : name;
    key.action = KeyAction::Keystroke;
    key.keystroke = keystroke;
    key.physical = physical;
    return key;
}

// A digit or punctuation key: the legend shows the shifted symbol above the unshifted one.
constexpr KeyEntry Symbols(std::string_view id, PixelRect rect, std::wstring_view shifted,
                           std::wstring_view unshifted, int vk) {
    KeyEntry key = Identified(id, rect);
    key.legend = {Glyph::Text, shifted, unshifted};
    key.action = KeyAction::CharacterPair;
    key.shifted = shifted[0];
    key.unshifted = unshifted[0];
    key.physical = ByCode(vk);
    return key;
}

// A Latin letter key, with its small face.
constexpr KeyEntry Letter(std::string_view id, PixelRect rect, std::wstring_view capital,
                          std::wstring_view small, int vk) {
    KeyEntry key = Identified(id, rect);
    key.faces.Add(KeyFace::Small);
    key.legend = TextLegend(capital);
    key.name = capital;
    key.smallLetter = small[0];
    key.action = KeyAction::CharacterPair;
    key.shifted = capital[0];
    key.unshifted = small[0];
    key.physical = ByCode(vk);
    return key;
}

// A Polish letter key: inserts one of two snippets, mirrors no physical key.
constexpr KeyEntry Polish(std::string_view id, PixelRect rect, std::wstring_view capital,
                          std::wstring_view small, int capitalSlot, int smallSlot) {
    KeyEntry key = Identified(id, rect);
    key.faces.Add(KeyFace::PolishSmall);
    key.legend = TextLegend(capital);
    key.name = capital;
    key.smallLetter = small[0];
    key.action = KeyAction::SnippetPair;
    key.shiftedSlot = capitalSlot;
    key.unshiftedSlot = smallSlot;
    return key;
}

// Shift, Ctrl, Alt, Windows, Space, Caps and the two copy keys.
constexpr KeyEntry Special(std::string_view id, PixelRect rect, Legend legend, std::wstring_view name,
                           PhysicalKey physical) {
    KeyEntry key = Identified(id, rect);
    key.legend = legend;
    key.name = name.empty() ? legend.upper : name;
    key.action = KeyAction::Special;
    key.physical = physical;
    return key;
}

constexpr KeyEntry kKeys[] = {
    Command("R1C1", {8, 408, 30, 33}, TextLegend(L"Esc"), L"", "{ESC}", ByCode(27)),
    Command("R1C2", {40, 408, 30, 33}, TextLegend(L"F1"), L"", "{F1}", ByCode(112)),
    Command("R1C3", {72, 408, 30, 33}, TextLegend(L"F2"), L"", "{F2}", ByCode(113)),
    Command("R1C4", {104, 408, 30, 33}, TextLegend(L"F3"), L"", "{F3}", ByCode(114)),
    Command("R1C5", {136, 408, 30, 33}, TextLegend(L"F4"), L"", "{F4}", ByCode(115)),
    Command("R1C6", {168, 408, 30, 33}, TextLegend(L"F5"), L"", "{F5}", ByCode(116)),
    Command("R1C7", {200, 408, 30, 33}, TextLegend(L"F6"), L"", "{F6}", ByCode(117)),
    Command("R1C8", {232, 408, 30, 33}, TextLegend(L"F7"), L"", "{F7}", ByCode(118)),
    Command("R1C9", {264, 408, 30, 33}, TextLegend(L"F8"), L"", "{F8}", ByCode(119)),
    Command("R1C10", {296, 408, 30, 33}, TextLegend(L"F9"), L"", "{F9}", ByCode(120)),
    Command("R1C11", {328, 408, 30, 33}, TextLegend(L"F10"), L"", "{F10}", ByCode(121)),
    Command("R1C12", {360, 408, 30, 33}, TextLegend(L"F11"), L"", "{F11}", ByCode(122)),
    Command("R1C13", {392, 408, 30, 33}, TextLegend(L"F12"), L"", "{F12}", ByCode(123)),
    Command("R1C14", {424, 408, 30, 33}, TextLegend(L"Home"), L"", "{HOME}", ByCode(36)),
    Command("R1C15", {456, 408, 30, 33}, TextLegend(L"PgUp"), L"", "{PGUP}", ByCode(33)),
    Symbols("R2C1", {8, 448, 30, 33}, L"~", L"`", 192),
    Symbols("R2C2", {40, 448, 30, 33}, L"!", L"1", 49),
    Symbols("R2C3", {72, 448, 30, 33}, L"@", L"2", 50),
    Symbols("R2C4", {104, 448, 30, 33}, L"#", L"3", 51),
    Symbols("R2C5", {136, 448, 30, 33}, L"$", L"4", 52),
    Symbols("R2C6", {168, 448, 30, 33}, L"%", L"5", 53),
    Symbols("R2C7", {200, 448, 30, 33}, L"^", L"6", 54),
    Symbols("R2C8", {232, 448, 30, 33}, L"&", L"7", 55),
    Symbols("R2C9", {264, 448, 30, 33}, L"*", L"8", 56),
    Symbols("R2C10", {296, 448, 30, 33}, L"(", L"9", 57),
    Symbols("R2C11", {328, 448, 30, 33}, L")", L"0", 48),
    Symbols("R2C12", {360, 448, 30, 33}, L"_", L"-", 189),
    Symbols("R2C13", {392, 448, 30, 33}, L"+", L"=", 187),
    Command("R2C14", {424, 448, 30, 33}, TextLegend(L"End"), L"", "{END}", ByCode(35)),
    Command("R2C15", {456, 448, 30, 33}, TextLegend(L"PgDn"), L"", "{PGDN}", ByCode(34)),
    Special("R3C1", {8, 488, 30, 33}, TextLegend(L"Pl"), L"", NoPhysical()),
    Polish("R3C2", {40, 488, 30, 33}, L"Ą", L"ą", 1, 11),
    Polish("R3C3", {72, 488, 30, 34}, L"Ć", L"ć", 2, 22),
    Polish("R3C4", {104, 488, 30, 33}, L"Ę", L"ę", 3, 33),
    Polish("R3C5", {136, 488, 30, 33}, L"Ł", L"ł", 4, 44),
    Polish("R3C6", {168, 488, 30, 34}, L"Ń", L"ń", 5, 55),
    Polish("R3C7", {200, 488, 30, 33}, L"Ó", L"ó", 6, 66),
    Polish("R3C8", {232, 488, 30, 33}, L"Ś", L"ś", 7, 77),
    Polish("R3C9", {264, 488, 30, 34}, L"Ź", L"ź", 8, 88),
    Polish("R3C10", {296, 488, 30, 34}, L"Ż", L"ż", 9, 99),
    Special("R3C11", {328, 488, 30, 33}, TextLegend(L"Pl"), L"", NoPhysical()),
    Command("R3C12", {360, 488, 30, 33}, TextLegend(L"Ins"), L"", "{INSERT}", ByCode(45)),
    Command("R3C13", {392, 488, 30, 33}, TextLegend(L"Del"), L"", "{DEL}", ByCode(46)),
    Command("R3C14", {424, 488, 63, 33}, GlyphLegend(Glyph::BackspaceArrow), L"Backspace", "{BS}", ByCode(8)),
    Command("R4C1", {8, 528, 46, 33}, TextLegend(L"Tab"), L"", "{TAB}", ByProbe(Probe::TabKey, 9)),
    Letter("R4C2", {56, 528, 30, 33}, L"Q", L"q", 81),
    Letter("R4C3", {88, 528, 30, 33}, L"W", L"w", 87),
    Letter("R4C4", {120, 528, 30, 33}, L"E", L"e", 69),
    Letter("R4C5", {152, 528, 30, 33}, L"R", L"r", 82),
    Letter("R4C6", {184, 528, 30, 33}, L"T", L"t", 84),
    Letter("R4C7", {216, 528, 30, 33}, L"Y", L"y", 89),
    Letter("R4C8", {248, 528, 30, 33}, L"U", L"u", 85),
    Letter("R4C9", {280, 528, 30, 33}, L"I", L"i", 73),
    Letter("R4C10", {312, 528, 30, 33}, L"O", L"o", 79),
    Letter("R4C11", {344, 528, 30, 33}, L"P", L"p", 80),
    Symbols("R4C12", {376, 528, 30, 33}, L"{", L"[", 219),
    Symbols("R4C13", {408, 528, 30, 33}, L"}", L"]", 221),
    Symbols("R4C14", {440, 528, 47, 33}, L"|", L"\\", 220),
    Special("R5C1", {8, 568, 54, 33}, TextLegend(L"Caps"), L"", ByCode(20)),
    Letter("R5C2", {64, 568, 30, 33}, L"A", L"a", 65),
    Letter("R5C3", {96, 568, 30, 33}, L"S", L"s", 83),
    Letter("R5C4", {128, 568, 30, 33}, L"D", L"d", 68),
    Letter("R5C5", {160, 568, 30, 33}, L"F", L"f", 70),
    Letter("R5C6", {192, 568, 30, 33}, L"G", L"g", 71),
    Letter("R5C7", {224, 568, 30, 33}, L"H", L"h", 72),
    Letter("R5C8", {256, 568, 30, 33}, L"J", L"j", 74),
    Letter("R5C9", {288, 568, 30, 33}, L"K", L"k", 75),
    Letter("R5C10", {320, 568, 30, 33}, L"L", L"l", 76),
    Symbols("R5C11", {352, 568, 30, 33}, L":", L";", 186),
    Symbols("R5C12", {384, 568, 30, 33}, L"\"", L"'", 222),
    Command("R5C13", {416, 568, 71, 33}, TextLegend(L"Enter"), L"", "{ENTER}", ByCode(13)),
    Special("R6C1", {8, 608, 62, 34}, TextLegend(L"Shift"), L"", ByProbe(Probe::ShiftKey, 160)),
    Letter("R6C2", {72, 608, 30, 34}, L"Z", L"z", 90),
    Letter("R6C3", {104, 608, 30, 34}, L"X", L"x", 88),
    Letter("R6C4", {136, 608, 30, 34}, L"C", L"c", 67),
    Letter("R6C5", {168, 608, 30, 34}, L"V", L"v", 86),
    Letter("R6C6", {200, 608, 30, 34}, L"B", L"b", 66),
    Letter("R6C7", {232, 608, 30, 34}, L"N", L"n", 78),
    Letter("R6C8", {264, 608, 30, 34}, L"M", L"m", 77),
    Symbols("R6C9", {296, 608, 30, 34}, L"<", L",", 188),
    Symbols("R6C10", {328, 608, 30, 34}, L">", L".", 190),
    Symbols("R6C11", {360, 608, 30, 34}, L"?", L"/", 191),
    Command("R6C12", {392, 608, 30, 34}, GlyphLegend(Glyph::UpArrow), L"Up", "{UP}", ByCode(38)),
    Special("R6C13", {424, 608, 63, 34}, TextLegend(L"Shift"), L"", ByProbe(Probe::ShiftKeyR, 161)),
    Special("R7C1", {8, 648, 46, 32}, TextLegend(L"Ctrl"), L"", ByProbe(Probe::CtrlKey, 162)),
    Special("R7C2", {56, 648, 38, 32}, GlyphLegend(Glyph::WindowFlag), L"Windows", ByCode(91)),
    Special("R7C3", {96, 648, 38, 32}, TextLegend(L"Alt"), L"", ByProbe(Probe::AltKey, 164)),
    Special("R7C4", {136, 648, 182, 32}, GlyphLegend(Glyph::Blank), L"Space", ByCode(32)),
    Special("R7C5", {320, 648, 38, 32}, TextLegend(L"Alt"), L"", ByProbe(Probe::AltKeyR, 165)),
    Command("R7C6", {360, 648, 30, 32}, GlyphLegend(Glyph::LeftArrow), L"Left", "{LEFT}", ByCode(37)),
    Command("R7C7", {392, 648, 30, 32}, GlyphLegend(Glyph::DownArrow), L"Down", "{DOWN}", ByCode(40)),
    Command("R7C8", {424, 648, 30, 32}, GlyphLegend(Glyph::RightArrow), L"Right", "{RIGHT}", ByCode(39)),
    Special("R7C9", {456, 648, 31, 32}, TextLegend(L"Ctrl"), L"", ByProbe(Probe::CtrlKeyR, 163)),
};
static_assert(std::size(kKeys) == kKeyCount);

}  // namespace

std::string_view FaceSuffix(KeyFace face) {
    switch (face) {
        case KeyFace::Normal: return "";
        case KeyFace::Pressed: return "d";
        case KeyFace::Small: return "s";
        case KeyFace::PolishSmall: return "p";
    }
    return "";
}

std::span<const KeyEntry> KeyTable() { return kKeys; }

std::wstring KeyName(const KeyEntry& key) {
    if (!key.name.empty()) return std::wstring(key.name);
    std::wstring name(key.legend.upper);
    if (!key.legend.lower.empty()) name.append(L" ").append(key.legend.lower);
    return name;
}

int KeyIndex(const KeyEntry& key) { return static_cast<int>(&key - kKeys); }

const KeyEntry* FindKey(std::string_view id) {
    auto it = std::ranges::find(kKeys, id, &KeyEntry::id);
    return it == std::end(kKeys) ? nullptr : &*it;
}

const KeyEntry* FindKeyByVirtualKey(int virtualKey) {
    auto it = std::ranges::find_if(kKeys, [virtualKey](const KeyEntry& k) {
        return k.physical.kind == PhysicalKind::Code && k.physical.virtualKey == virtualKey;
    });
    return it == std::end(kKeys) ? nullptr : &*it;
}

const KeyEntry* FindKeyByProbe(Probe probe) {
    if (probe == Probe::None) return nullptr;
    auto it = std::ranges::find(kKeys, probe, [](const KeyEntry& k) { return k.physical.probe; });
    return it == std::end(kKeys) ? nullptr : &*it;
}

}  // namespace vantrel
