// Many random presses and releases on the keys, mixed with random keys typed into the pane.
// Seeded: the seed is printed with any failure, and VANTREL_SOAK_SEED repeats a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "gui_objects.h"
#include "real_input_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kEvents = 10000;
constexpr int kBaselineEvents = 100;
constexpr DWORD kRichEditFontCache = 10;

// Esc and F10 are left out of the clicks: with Shift held, Esc opens the window menu, and F10
// always does, and its modal loop would wait for a person. Alt is left out of the pane's keys
// for the same reason.
std::vector<const KeyEntry*> ClickableKeys() {
    std::vector<const KeyEntry*> keys;
    for (const KeyEntry& key : KeyTable())
        if (key.id != "R1C1" && key.id != "R1C11") keys.push_back(&key);
    return keys;
}

const std::vector<WORD> kPaneKeys = {'A', 'C', 'S', 'Q', 'Z', 'V', 'X', '1', '7', VK_OEM_1, VK_OEM_COMMA,
                                     VK_SPACE, VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT, VK_HOME, VK_END,
                                     VK_RETURN, VK_LSHIFT, VK_LCONTROL, VK_RCONTROL, VK_CAPITAL, VK_NUMPAD3};

// A fixed seed keeps every run the same; VANTREL_SOAK_SEED tries another.
constexpr unsigned kDefaultSeed = 2126892842;

unsigned SoakSeed() {
    if (const char* given = std::getenv("VANTREL_SOAK_SEED")) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return kDefaultSeed;
}

class SoakTest : public RealInputTest {
protected:
    // One random event: a press, a release (the pointer on the key or moved off it), a key-down
    // or a key-up in the pane.
    void RandomEvent() {
        if (Chance(50)) {
            if (!held_) {
                pressed_ = keys_[Pick(keys_.size())];
                while (IsRightArrowKey(*pressed_) && CtrlHeld()) pressed_ = keys_[Pick(keys_.size())];
                button_ = static_cast<Button>(Pick(3));
                MouseButtonAt(KeyCentre(form->Hwnd(), form->Dpi(), *pressed_), button_, true);
                held_ = true;
            } else {
                if (Chance(30)) MoveMouse(AnywhereOnTheWindow());
                MouseButton(button_, false);
                held_ = false;
            }
        } else if (!keysDown_.empty() && (Chance(50) || keysDown_.size() >= 3)) {
            auto key = keysDown_.begin();
            std::advance(key, static_cast<long>(Pick(keysDown_.size())));
            KeyboardKey(*key, false);
            keysDown_.erase(key);
        } else {
            WORD key = kPaneKeys[Pick(kPaneKeys.size())];
            while (MakesWordMoveRight(key)) key = kPaneKeys[Pick(kPaneKeys.size())];
            KeyboardKey(key, true);  // again if held already: an automatic repeat
            keysDown_.insert(key);
        }
        Settle(1);
    }

    // Everything once, so that what the window and its controls make on first use (fonts of a
    // pasted text, the scroll bar of a long one) is there before the objects are counted.
    void WarmUp() {
        for (const KeyEntry* key : keys_) Click(key->id);
        for (WORD key : kPaneKeys) Stroke(key);
        for (int line = 0; line < 40; ++line) Stroke(VK_RETURN);
        KeyDown(VK_LCONTROL);
        Stroke('A');
        Stroke('C');
        Stroke('V');
        KeyUp(VK_LCONTROL);
        Click("R3C1");
        ::SetWindowTextW(form->Text1(), L"");
        PointAllOverTheWindow();
    }

    // The pointer over every part of the window, so that each cursor shown there (the pane's
    // I-beam among them) is loaded before objects are counted: the pointer starts wherever the
    // program before this one left it.
    void PointAllOverTheWindow() {
        RECT client{};
        ::GetClientRect(form->Hwnd(), &client);
        constexpr int kSteps = 8;
        for (int row = 0; row < kSteps; ++row) {
            for (int column = 0; column < kSteps; ++column) {
                POINT point{client.right * (2 * column + 1) / (2 * kSteps),
                            client.bottom * (2 * row + 1) / (2 * kSteps)};
                ::ClientToScreen(form->Hwnd(), &point);
                MoveMouse(point);
                Settle(1);
            }
        }
    }

    void LetEverythingGo() {
        if (held_) MouseButton(button_, false);
        held_ = false;
        Settle();
        for (WORD key : keysDown_) KeyboardKey(key, false);
        keysDown_.clear();
        Settle();
    }

    // Wine's rich-text control (8.0) takes Ctrl+Right from inside the text's last word to
    // beyond the end of the text, and a later paste then fails an assertion inside the control
    // and ends the process. Windows stops at the end. The soak leaves Ctrl+Right out, whether
    // the Right comes from the pane's keys or from the picture's arrow key, whose keystroke goes
    // at its release.
    bool CtrlHeld() const { return keysDown_.contains(VK_LCONTROL) || keysDown_.contains(VK_RCONTROL); }
    static bool IsRightArrowKey(const KeyEntry& key) { return key.id == "R7C8"; }
    bool MakesWordMoveRight(WORD key) const {
        if (key == VK_RIGHT) return CtrlHeld();
        const bool isCtrl = key == VK_LCONTROL || key == VK_RCONTROL;
        return isCtrl && held_ && IsRightArrowKey(*pressed_);
    }

    POINT AnywhereOnTheWindow() {
        RECT client{};
        ::GetClientRect(form->Hwnd(), &client);
        POINT point{static_cast<LONG>(Pick(static_cast<std::size_t>(client.right))),
                    static_cast<LONG>(Pick(static_cast<std::size_t>(client.bottom)))};
        ::ClientToScreen(form->Hwnd(), &point);
        return point;
    }

    bool Chance(unsigned percent) { return rng_() % 100 < percent; }
    std::size_t Pick(std::size_t count) { return static_cast<std::size_t>(rng_() % count); }

    unsigned seed_ = SoakSeed();
    std::mt19937 rng_{seed_};
    std::vector<const KeyEntry*> keys_ = ClickableKeys();
    bool held_ = false;
    Button button_ = Button::Left;
    const KeyEntry* pressed_ = nullptr;
    std::set<WORD> keysDown_;
};

TEST_F(SoakTest, RandomClicksAndTypingLeaveTheWindowSound) {
    SCOPED_TRACE("seed " + std::to_string(seed_) + " (VANTREL_SOAK_SEED repeats it)");
    // Printed first as well: a crash ends the process before any failure is reported.
    std::printf("soak seed %u (VANTREL_SOAK_SEED repeats it)\n", seed_);
    std::fflush(stdout);
    CapsLockGuard caps;
    WarmUp();
    GuiObjects baseline;
    for (int event = 1; event <= kEvents; ++event) {
        RandomEvent();
        if (event == kBaselineEvents) baseline = CountGuiObjects();
        // The pane is emptied now and then: a long text only makes every insertion slower.
        if (event % 500 == 0) ::SetWindowTextW(form->Text1(), L"");
        ASSERT_TRUE(::IsWindow(form->Hwnd())) << "after event " << event;
        // A caret beyond the text leaves the control in a state that later edits trip over.
        // Select-all takes in the final paragraph mark, which the length leaves out.
        ASSERT_LE(Selection().cpMax, win32::RichTextLength(form->Text1()) + 1)
            << "the selection ends beyond the text after event " << event;
    }
    LetEverythingGo();
    Stroke(VK_LSHIFT);  // a key-up with no modifier held shows every modifier as it is

    EXPECT_TRUE(::IsWindow(form->Hwnd()));
    EXPECT_EQ(KeysHeldDown(), std::vector<int>{}) << "no key is left held for the system";
    EXPECT_EQ(KeysNotNormal(), "");
    const GuiObjects now = CountGuiObjects();
    EXPECT_EQ(now.gdi - now.fonts, baseline.gdi - baseline.fonts) << "GDI objects other than fonts";
    // The rich-text control keeps a font for each character format it has drawn, ten at most;
    // random Ctrl shortcuts in the pane reach new formats now and then.
    EXPECT_LE(now.fonts, baseline.fonts + kRichEditFontCache) << "fonts";
    EXPECT_EQ(now.user, baseline.user) << "USER objects";
    std::printf("seed %u: GDI objects %lu (fonts %lu), USER objects %lu after %d events; %lu (%lu), %lu after %d\n",
                seed_, baseline.gdi, baseline.fonts, baseline.user, kBaselineEvents, now.gdi, now.fonts, now.user,
                kEvents);

    // The window still answers: a click types.
    ::SetWindowTextW(form->Text1(), L"");
    if (CapsLockGuard::IsOn()) Stroke(VK_CAPITAL);
    Click("R4C8");
    EXPECT_EQ(Text(), L"u");
}

}  // namespace
}  // namespace vantrel::testing
