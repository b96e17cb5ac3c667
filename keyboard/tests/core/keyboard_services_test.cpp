#include <gtest/gtest.h>

#include "fake_system_keyboard.h"
#include "keyboard/core/brace_keys.h"
#include "keyboard/core/keyboard_services.h"

namespace vantrel {
namespace {

using testing::FakeSystemKeyboard;
using testing::KeyEventCall;

class KeyboardServicesTest : public ::testing::Test {
protected:
    FakeSystemKeyboard system;
    KeyboardServices services{system};
};

struct ProbeCase {
    Probe probe;
    int virtualKey;
};

TEST_F(KeyboardServicesTest, ProbesLookOnlyAtBit15OfTheirOwnKey) {
    const ProbeCase cases[] = {{Probe::ShiftKey, 0xA0}, {Probe::ShiftKeyR, 0xA1}, {Probe::CtrlKey, 0xA2},
                               {Probe::CtrlKeyR, 0xA3}, {Probe::AltKey, 0xA4},    {Probe::AltKeyR, 0xA5},
                               {Probe::TabKey, 0x09}};
    for (const auto& [probe, vk] : cases) {
        SCOPED_TRACE(vk);
        system.asyncStates.clear();
        EXPECT_EQ(services.ProbeKey(probe), 0);
        system.asyncStates[vk] = 0x0001;  // pressed since the last query, but up now
        EXPECT_EQ(services.ProbeKey(probe), 0);
        system.asyncStates[vk] = 0x8000;
        EXPECT_EQ(services.ProbeKey(probe), -1);
        system.asyncStates[vk] = 0x8001;
        EXPECT_EQ(services.ProbeKey(probe), -1);
    }
}

TEST_F(KeyboardServicesTest, LeftProbeIgnoresTheRightKeyOfThePair) {
    system.asyncStates[0xA1] = 0x8000;  // right Shift only
    EXPECT_EQ(services.ShiftKey(), 0);
    EXPECT_EQ(services.ShiftKeyR(), -1);
    system.asyncStates = {{0xA5, 0x8000}};
    EXPECT_EQ(services.AltKey(), 0);
    EXPECT_EQ(services.AltKeyR(), -1);
    system.asyncStates = {{0x10, 0x8000}, {0x11, 0x8000}};  // the generic codes are not the probes'
    EXPECT_EQ(services.ShiftKey(), 0);
    EXPECT_EQ(services.CtrlKey(), 0);
}

TEST_F(KeyboardServicesTest, CapsLockReadsTheWholeByte) {
    const std::pair<std::uint8_t, std::int16_t> cases[] = {
        {0x00, 0}, {0x01, -1}, {0x80, -1}, {0x81, -1}, {0xFE, -1}};  // 0x80: the Caps key held, lock off
    for (const auto& [byte, expected] : cases) {
        system.keyboardState[0x14] = byte;
        EXPECT_EQ(services.IsCapsLockOn(), expected) << int(byte);
    }
    system.keyboardState.fill(0xFF);
    system.keyboardState[0x14] = 0;
    EXPECT_EQ(services.IsCapsLockOn(), 0) << "only the Caps Lock byte counts";
}

TEST_F(KeyboardServicesTest, FailedStateReadReadsAsOff) {
    system.keyboardState[0x14] = 0x01;
    system.readFails = true;
    EXPECT_EQ(services.IsCapsLockOn(), 0);
}

TEST_F(KeyboardServicesTest, ToggleOnNtSendsCapsDownAndUpWithItsOwnScanCode) {
    system.platformId = kPlatformNT;
    services.ToggleCapsLock();
    // 0x3A, not extended: 0x45 with the extended flag would be Num Lock.
    const std::vector<KeyEventCall> expected = {{0x14, 0x3A, 0, 0}, {0x14, 0x3A, 2, 0}};
    EXPECT_EQ(system.events, expected);
    EXPECT_TRUE(system.written.empty());
}

TEST_F(KeyboardServicesTest, ToggleOn9xComplementsTheCapsByteAndWritesTheWholeStateBack) {
    system.platformId = kPlatformWin9x;
    system.keyboardState[0x41] = 0x80;  // another key held: must survive the write-back
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0x00, 0xFF}, {0x01, 0xFE}, {0x81, 0x7E}};
    for (const auto& [before, after] : cases) {
        system.keyboardState[0x14] = before;
        system.written.clear();
        services.ToggleCapsLock();
        ASSERT_EQ(system.written.size(), 1u);
        KeyboardStateBytes expected = system.keyboardState;
        expected[0x14] = after;
        EXPECT_EQ(system.written[0], expected);
        EXPECT_EQ(system.written[0][0x41], 0x80);
    }
    EXPECT_TRUE(system.events.empty()) << "the 9x branch synthesises no key";
}

TEST_F(KeyboardServicesTest, ToggleWithAnotherOrUnknownPlatformChangesNothing) {
    for (std::uint32_t platform : {0u, 3u}) {
        system.platformId = platform;
        services.ToggleCapsLock();
    }
    EXPECT_TRUE(system.events.empty());
    EXPECT_TRUE(system.written.empty());
}

TEST_F(KeyboardServicesTest, ToggleOn9xWritesNothingWhenTheStateCannotBeRead) {
    system.platformId = kPlatformWin9x;
    system.readFails = true;
    services.ToggleCapsLock();
    EXPECT_TRUE(system.written.empty());
}

struct BraceCase {
    const char* keys;
    std::uint8_t vk;
    std::uint8_t scan;
    bool extended;
};

TEST_F(KeyboardServicesTest, EveryBraceNameIsOnePressAndOneRelease) {
    const BraceCase cases[] = {
        {"{ESC}", 0x1B, 0x01, false},   {"{F1}", 0x70, 0x3B, false},   {"{F10}", 0x79, 0x44, false},
        {"{F11}", 0x7A, 0x57, false},   {"{F12}", 0x7B, 0x58, false},  {"{HOME}", 0x24, 0x47, true},
        {"{PGUP}", 0x21, 0x49, true},   {"{END}", 0x23, 0x4F, true},   {"{PGDN}", 0x22, 0x51, true},
        {"{INSERT}", 0x2D, 0x52, true}, {"{DEL}", 0x2E, 0x53, true},   {"{BS}", 0x08, 0x0E, false},
        {"{TAB}", 0x09, 0x0F, false},   {"{ENTER}", 0x0D, 0x1C, false}, {"{UP}", 0x26, 0x48, true},
        {"{LEFT}", 0x25, 0x4B, true},   {"{DOWN}", 0x28, 0x50, true},  {"{RIGHT}", 0x27, 0x4D, true}};
    for (const BraceCase& c : cases) {
        SCOPED_TRACE(c.keys);
        system.events.clear();
        ASSERT_TRUE(services.SendKeystrokes(c.keys));
        const std::uint32_t ext = c.extended ? 1 : 0;
        const std::vector<KeyEventCall> expected = {{c.vk, c.scan, ext, 0}, {c.vk, c.scan, ext | 2, 0}};
        EXPECT_EQ(system.events, expected);
    }
    for (int n = 1; n <= 12; ++n) {
        std::string name = "F";
        name += std::to_string(n);
        const auto key = FindBraceKey(name);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->virtualKey, 0x6F + n);
    }
}

TEST_F(KeyboardServicesTest, SeveralNamesAreSentInOrder) {
    ASSERT_TRUE(services.SendKeystrokes("{HOME}{BS}{END}"));
    ASSERT_EQ(system.events.size(), 6u);
    EXPECT_EQ(system.events[0].virtualKey, 0x24);
    EXPECT_EQ(system.events[1], (KeyEventCall{0x24, 0x47, 3, 0}));
    EXPECT_EQ(system.events[2].virtualKey, 0x08);
    EXPECT_EQ(system.events[4].virtualKey, 0x23);
}

TEST_F(KeyboardServicesTest, MalformedStringsSendNothing) {
    for (const char* keys : {"", "{", "{BS", "BS", "{bs}", "{BS}x", "{BS}{NOPE}", "{}", "{F13}"}) {
        EXPECT_FALSE(services.SendKeystrokes(keys)) << keys;
    }
    EXPECT_TRUE(system.events.empty());
}

}  // namespace
}  // namespace vantrel
