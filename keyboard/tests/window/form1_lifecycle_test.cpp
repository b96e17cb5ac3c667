// The window's end: its message loop and its teardown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "form1_fixture.h"
#include "keyboard/tests/support/recording_hook.h"

namespace vantrel::testing {
namespace {

// GetMessageW failing, as it does for a window handle that is not valid: the message holds
// whatever it held before.
BOOL WINAPI FailingGetMessage(MSG* msg, HWND, UINT, UINT) {
    std::memset(msg, 0xA5, sizeof(*msg));
    return -1;
}

TEST_F(Form1Test, TheMessageLoopEndsWithTheCodeTheProgramIsAskedToEndWith) {
    Open();
    ::PostQuitMessage(7);
    EXPECT_EQ(win32::RunMessageLoop(*form), 7);
}

TEST_F(Form1Test, AMessageLoopThatCannotReadMessagesEndsWithAFailureCode) {
    Open();
    EXPECT_EQ(win32::RunMessageLoop(*form, &FailingGetMessage), EXIT_FAILURE);
}

std::optional<HWND> DestroyedWindow(int code, WPARAM wParam, LPARAM) {
    if (code != HCBT_DESTROYWND) return std::nullopt;
    return reinterpret_cast<HWND>(wParam);
}

// Looks at the window's object at the moment the window tells the program it has closed.
class InspectingHost final : public win32::KeyboardHost {
public:
    const win32::Form1* form = nullptr;
    int closed = 0;
    int keysInPlace = 0;

    std::wstring ProgramFolder() override { return win32::ProgramFolder(); }
    void ReportStartupProblem(HWND, const std::wstring&) override {}
    void WindowClosed() override {
        ++closed;
        for (const KeyEntry& entry : KeyTable()) {
            const RECT rect = form->KeyRect(entry);
            keysInPlace += rect.left == entry.rect.x && rect.top == entry.rect.y;
        }
    }
};

TEST(Form1Teardown, DestroyingTheObjectDestroysTheWindowFirstWhileTheObjectIsWhole) {
    InspectingHost host;
    win32::Win32SystemKeyboard system;
    auto form = std::make_unique<win32::Form1>(host, system);
    host.form = form.get();
    ASSERT_TRUE(form->Open());
    HWND window = form->Hwnd();

    const RecordingHook<HWND> destroyed(WH_CBT, &DestroyedWindow);  // in the order they go
    ASSERT_TRUE(destroyed.Hooked());
    form.reset();

    ASSERT_FALSE(destroyed.Events().empty());
    EXPECT_EQ(destroyed.Events().front(), window) << "the window went first; its children with it";
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.keysInPlace, kKeyCount) << "the window's handlers still found every key";
}

}  // namespace
}  // namespace vantrel::testing
