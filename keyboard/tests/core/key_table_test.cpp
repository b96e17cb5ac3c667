#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "keyboard/core/brace_keys.h"
#include "keyboard/core/key_table.h"
#include "keyboard/core/snippet_slots.h"

namespace vantrel {
namespace {

std::vector<const KeyEntry*> Row(int row) {
    std::vector<const KeyEntry*> keys;
    for (const KeyEntry& key : KeyTable())
        if (key.row == row) keys.push_back(&key);
    return keys;
}

bool IsLetterKey(const KeyEntry& key) {
    return (key.row == 4 && key.column >= 2 && key.column <= 11) ||
           (key.row == 5 && key.column >= 2 && key.column <= 10) ||
           (key.row == 6 && key.column >= 2 && key.column <= 8);
}

bool IsPolishKey(const KeyEntry& key) { return key.row == 3 && key.column >= 2 && key.column <= 10; }

TEST(KeyTable, RowsHoldTheirKeysInColumnOrderUnderTheirIdentifiers) {
    ASSERT_EQ(KeyTable().size(), static_cast<std::size_t>(kKeyCount));
    for (int row = 1; row <= kRowCount; ++row) {
        const auto keys = Row(row);
        ASSERT_EQ(static_cast<int>(keys.size()), kRowLengths[row - 1]) << "row " << row;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i]->column, static_cast<int>(i) + 1);
            char id[32];
            std::snprintf(id, sizeof id, "R%dC%d", row, static_cast<int>(i) + 1);
            EXPECT_EQ(keys[i]->id, id);
        }
    }
    std::vector<int> expected = {15, 15, 14, 14, 13, 13, 9};
    EXPECT_EQ(std::vector<int>(std::begin(kRowLengths), std::end(kRowLengths)), expected);
}

TEST(KeyTable, ActionsAreCountedAsTheKeyboardHasThem) {
    std::map<KeyAction, int> counts;
    for (const KeyEntry& key : KeyTable()) ++counts[key.action];
    EXPECT_EQ(counts[KeyAction::Keystroke], 26);
    EXPECT_EQ(counts[KeyAction::CharacterPair], 47);
    EXPECT_EQ(counts[KeyAction::SnippetPair], 9);
    EXPECT_EQ(counts[KeyAction::Special], 11);
    std::set<std::string_view> special;
    for (const KeyEntry& key : KeyTable())
        if (key.action == KeyAction::Special) special.insert(key.id);
    EXPECT_EQ(special, (std::set<std::string_view>{"R3C1", "R3C11", "R5C1", "R6C1", "R6C13", "R7C1", "R7C2",
                                                   "R7C3", "R7C4", "R7C5", "R7C9"}));
}

int ExpectedHeight(const KeyEntry& key) {
    switch (key.row) {
        case 3: return (key.column == 3 || key.column == 6 || key.column == 9 || key.column == 10) ? 34 : 33;
        case 6: return 34;
        case 7: return 32;
        default: return 33;
    }
}

// x of a standard key from the row's rule.
int ExpectedX(const KeyEntry& key) {
    switch (key.row) {
        case 4: return key.column == 1 ? 8 : key.column == 14 ? 440 : 56 + 32 * (key.column - 2);
        case 5: return key.column == 1 ? 8 : key.column == 13 ? 416 : 64 + 32 * (key.column - 2);
        case 6: return key.column == 1 ? 8 : key.column == 13 ? 424 : 72 + 32 * (key.column - 2);
        default: return 8 + 32 * (key.column - 1);
    }
}

TEST(KeyTable, GeometryFollowsTheRowRules) {
    const std::map<std::string_view, int> wideKeys = {{"R3C14", 63}, {"R4C1", 46}, {"R4C14", 47},
                                                      {"R5C1", 54}, {"R5C13", 71}, {"R6C1", 62},
                                                      {"R6C13", 63}};
    for (const KeyEntry& key : KeyTable()) {
        SCOPED_TRACE(std::string(key.id));
        EXPECT_EQ(key.rect.y, 408 + 40 * (key.row - 1));
        EXPECT_EQ(key.rect.height, ExpectedHeight(key));
        if (key.row == 7) continue;
        EXPECT_EQ(key.rect.x, ExpectedX(key));
        auto wide = wideKeys.find(key.id);
        EXPECT_EQ(key.rect.width, wide == wideKeys.end() ? 30 : wide->second);
    }
    const int row7Widths[] = {46, 38, 38, 182, 38, 30, 30, 30, 31};
    const auto row7 = Row(7);
    EXPECT_EQ(row7.front()->rect.x, 8);
    for (std::size_t i = 0; i < row7.size(); ++i) EXPECT_EQ(row7[i]->rect.width, row7Widths[i]);
}

TEST(KeyTable, NeighboursStandTwoApartAndRowsEndAtTheRightEdge) {
    for (int row = 1; row <= kRowCount; ++row) {
        const auto keys = Row(row);
        for (std::size_t i = 1; i < keys.size(); ++i)
            EXPECT_EQ(keys[i]->rect.x, keys[i - 1]->rect.Right() + 2) << keys[i]->id;
        EXPECT_EQ(keys.back()->rect.Right(), row <= 2 ? 486 : 487) << "row " << row;
    }
}

TEST(KeyTable, OnlyLetterAndPolishKeysHaveAThirdFace) {
    int small = 0, polish = 0;
    for (const KeyEntry& key : KeyTable()) {
        SCOPED_TRACE(std::string(key.id));
        EXPECT_TRUE(key.faces.Has(KeyFace::Normal));
        EXPECT_TRUE(key.faces.Has(KeyFace::Pressed));
        EXPECT_EQ(key.faces.Has(KeyFace::Small), IsLetterKey(key));
        EXPECT_EQ(key.faces.Has(KeyFace::PolishSmall), IsPolishKey(key));
        EXPECT_EQ(key.smallLetter != 0, IsLetterKey(key) || IsPolishKey(key));
        small += key.faces.Has(KeyFace::Small);
        polish += key.faces.Has(KeyFace::PolishSmall);
    }
    EXPECT_EQ(small, 26);
    EXPECT_EQ(polish, 9);
}

TEST(KeyTable, CharacterPairsMatchTheirLegends) {
    for (const KeyEntry& key : KeyTable()) {
        if (key.action != KeyAction::CharacterPair) continue;
        SCOPED_TRACE(std::string(key.id));
        ASSERT_EQ(key.legend.glyph, Glyph::Text);
        EXPECT_EQ(key.legend.upper, std::wstring(1, key.shifted));
        if (IsLetterKey(key)) {
            EXPECT_TRUE(key.shifted >= L'A' && key.shifted <= L'Z');
            EXPECT_EQ(key.unshifted, key.shifted - L'A' + L'a');
            EXPECT_EQ(key.smallLetter, key.unshifted);
            EXPECT_EQ(key.physical.virtualKey, key.shifted);  // a letter's code is its capital
        } else {
            EXPECT_EQ(key.legend.lower, std::wstring(1, key.unshifted));
        }
    }
    EXPECT_EQ(FindKey("R2C1")->unshifted, L'`');
    EXPECT_EQ(FindKey("R4C14")->shifted, L'|');
    EXPECT_EQ(FindKey("R4C14")->unshifted, L'\\');
    EXPECT_EQ(FindKey("R5C12")->shifted, L'"');
    EXPECT_EQ(FindKey("R5C12")->unshifted, L'\'');
}

TEST(KeyTable, DigitAndPunctuationKeysMirrorTheirOwnPhysicalKeys) {
    // The US layout's codes: VK_OEM_3 for the grave accent, VK_OEM_MINUS, VK_OEM_PLUS, VK_OEM_4
    // to VK_OEM_7 for the brackets, backslash, semicolon and quote, VK_OEM_COMMA, VK_OEM_PERIOD
    // and VK_OEM_2 for the slash.
    const std::map<std::string_view, int> codes = {
        {"R2C1", 0xC0},  {"R2C2", '1'},   {"R2C3", '2'},   {"R2C4", '3'},   {"R2C5", '4'},  {"R2C6", '5'},
        {"R2C7", '6'},   {"R2C8", '7'},   {"R2C9", '8'},   {"R2C10", '9'},  {"R2C11", '0'}, {"R2C12", 0xBD},
        {"R2C13", 0xBB}, {"R4C12", 0xDB}, {"R4C13", 0xDD}, {"R4C14", 0xDC}, {"R5C11", 0xBA}, {"R5C12", 0xDE},
        {"R6C9", 0xBC},  {"R6C10", 0xBE}, {"R6C11", 0xBF}};
    std::set<std::string_view> symbolKeys;
    for (const KeyEntry& key : KeyTable())
        if (key.action == KeyAction::CharacterPair && !IsLetterKey(key)) symbolKeys.insert(key.id);
    EXPECT_EQ(symbolKeys.size(), codes.size());
    for (const auto& [id, code] : codes) {
        const KeyEntry& key = *FindKey(id);
        EXPECT_EQ(key.physical.kind, PhysicalKind::Code) << id;
        EXPECT_EQ(key.physical.virtualKey, code) << id;
        EXPECT_TRUE(symbolKeys.contains(id)) << id;
    }
}

TEST(KeyTable, PolishKeysUseTheSlotsOfTheirLetters) {
    const wchar_t capitals[] = L"\u0104\u0106\u0118\u0141\u0143\u00D3\u015A\u0179\u017B";
    const wchar_t smalls[] = L"\u0105\u0107\u0119\u0142\u0144\u00F3\u015B\u017A\u017C";
    for (int n = 1; n <= 9; ++n) {
        const KeyEntry& key = *FindKey("R3C" + std::to_string(n + 1));
        SCOPED_TRACE(std::string(key.id));
        EXPECT_EQ(key.action, KeyAction::SnippetPair);
        EXPECT_EQ(key.shiftedSlot, n);
        EXPECT_EQ(key.unshiftedSlot, 11 * n);
        EXPECT_EQ(FindSnippetSlot(key.shiftedSlot)->letter, capitals[n - 1]);
        EXPECT_EQ(FindSnippetSlot(key.unshiftedSlot)->letter, smalls[n - 1]);
        EXPECT_EQ(key.legend.upper, std::wstring(1, capitals[n - 1]));
        EXPECT_EQ(key.smallLetter, smalls[n - 1]);
    }
}

TEST(KeyTable, SnippetSlotsLoadCapitalsFirstFromFilesNamedByTheirNumbers) {
    const auto slots = SnippetSlots();
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(kSnippetCount));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int n = static_cast<int>(i % 9) + 1;
        const int number = i < 9 ? n : 11 * n;
        EXPECT_EQ(slots[i].number, number);
        EXPECT_EQ(slots[i].fileName, std::to_wstring(number) + L".rtf");
        EXPECT_EQ(slots[i].holder, L"T" + std::to_wstring(number));
    }
}

TEST(KeyTable, CommandKeysSendTheKeyTheyMirror) {
    for (const KeyEntry& key : KeyTable()) {
        if (key.action != KeyAction::Keystroke) continue;
        SCOPED_TRACE(std::string(key.id));
        const auto keys = ParseBraceKeys(key.keystroke);
        ASSERT_TRUE(keys.has_value());
        ASSERT_EQ(keys->size(), 1u);
        EXPECT_EQ(keys->front().virtualKey, key.physical.virtualKey);
    }
}

TEST(KeyTable, PhysicalKeyColumn) {
    int byCode = 0;
    std::set<int> codes;
    for (const KeyEntry& key : KeyTable()) {
        SCOPED_TRACE(std::string(key.id));
        const bool unmirrored = key.row == 3 && key.column <= 11;
        EXPECT_EQ(key.physical.kind == PhysicalKind::None, unmirrored);
        if (key.physical.kind == PhysicalKind::Code) {
            ++byCode;
            EXPECT_TRUE(codes.insert(key.physical.virtualKey).second) << "code used twice";
            EXPECT_EQ(FindKeyByVirtualKey(key.physical.virtualKey), &key);
        }
    }
    EXPECT_EQ(byCode, 75);

    const std::map<std::string_view, std::pair<Probe, int>> probes = {
        {"R4C1", {Probe::TabKey, 9}},      {"R6C1", {Probe::ShiftKey, 160}}, {"R6C13", {Probe::ShiftKeyR, 161}},
        {"R7C1", {Probe::CtrlKey, 162}},   {"R7C9", {Probe::CtrlKeyR, 163}}, {"R7C3", {Probe::AltKey, 164}},
        {"R7C5", {Probe::AltKeyR, 165}}};
    for (const auto& [id, probe] : probes) {
        const KeyEntry& key = *FindKey(id);
        EXPECT_EQ(key.physical.kind, PhysicalKind::Probe) << id;
        EXPECT_EQ(key.physical.probe, probe.first) << id;
        EXPECT_EQ(key.physical.virtualKey, probe.second) << id;
        EXPECT_EQ(FindKeyByProbe(probe.first), &key) << id;
    }
    // Caps, Windows and Space go by their codes; Shift, Ctrl and Alt codes are not in the table.
    EXPECT_EQ(FindKeyByVirtualKey(20)->id, "R5C1");
    EXPECT_EQ(FindKeyByVirtualKey(91)->id, "R7C2");
    EXPECT_EQ(FindKeyByVirtualKey(32)->id, "R7C4");
    for (int modifier : {9, 16, 17, 18, 160, 161, 162, 163, 164, 165})
        EXPECT_EQ(FindKeyByVirtualKey(modifier), nullptr) << modifier;
}

TEST(KeyTable, KeysAreNamedByTheirLegends) {
    const std::map<std::string_view, std::wstring> names = {
        {"R1C1", L"Esc"},   {"R1C2", L"F1"},       {"R3C2", L"\u0104"}, {"R3C14", L"Backspace"},
        {"R7C4", L"Space"}, {"R2C2", L"! 1"},      {"R6C12", L"Up"},    {"R7C2", L"Windows"},
        {"R4C8", L"U"},     {"R4C14", L"| \\"},    {"R3C1", L"Pl"},     {"R5C13", L"Enter"}};
    for (const auto& [id, name] : names) EXPECT_EQ(KeyName(*FindKey(id)), name) << id;
    for (const KeyEntry& key : KeyTable()) EXPECT_FALSE(KeyName(key).empty()) << key.id;
}

}  // namespace
}  // namespace vantrel
