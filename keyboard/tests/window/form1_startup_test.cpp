#include <gtest/gtest.h>

#include <richedit.h>

#include <functional>

#include "form1_fixture.h"
#include "keyboard/tests/support/snippet_folder.h"
#include "keyboard/tests/support/system_state_guards.h"
#include "keyboard/core/face_design.h"
#include "keyboard/core/window_geometry.h"
#include "keyboard/win32/control_ids.h"

namespace vantrel::testing {
namespace {

TEST_F(Form1Test, AfterStartUpThePaneIsEmptyAndHasTheFocus) {
    win32::Form1& window = Open();
    EXPECT_EQ(win32::WindowText(window.Text1()), L"");
    EXPECT_EQ(::GetFocus(), window.Text1());
    EXPECT_EQ(win32::WindowText(window.Hwnd()), L"Vantrel");
    EXPECT_TRUE(host.problems.empty());
    EXPECT_EQ(window.State().appPath, host.folder);
    EXPECT_EQ(window.State().snippetNames[0], L"\\1.rtf");
    EXPECT_EQ(window.State().snippetNames[17], L"\\99.rtf");
}

TEST_F(Form1Test, ThePaneWritesInTimesNewRoman) {
    win32::Form1& window = Open();
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    ::SendMessageW(window.Text1(), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ(format.szFaceName, L"Times New Roman");
    EXPECT_EQ(format.yHeight, 315);  // 15.75 points
    EXPECT_FALSE(format.dwEffects & CFE_BOLD);
}

// A window of the test's own whose messages run wherever the keyboard window lets events run.
class EventProbe {
public:
    explicit EventProbe(std::function<void()> onEvent) : onEvent_(std::move(onEvent)) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &EventProbe::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VantrelEventProbe";
        ::RegisterClassW(&wc);
        hwnd_ = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~EventProbe() { ::DestroyWindow(hwnd_); }
    void Post() { ::PostMessageW(hwnd_, WM_APP, 0, 0); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            reinterpret_cast<EventProbe*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA))->onEvent_();
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    std::function<void()> onEvent_;
    HWND hwnd_ = nullptr;
};

// The host is asked for the program folder just before the first point where waiting events run.
class FolderHost final : public win32::KeyboardHost {
public:
    explicit FolderHost(EventProbe& probe) : probe_(probe) {}
    std::wstring ProgramFolder() override {
        probe_.Post();
        return win32::ProgramFolder();
    }
    void ReportStartupProblem(HWND, const std::wstring&) override {}
    void WindowClosed() override {}

private:
    EventProbe& probe_;
};

TEST(Form1StartUp, EventsWaitingBeforeTheSnippetsLoadFindTheHoldersEmpty) {
    const KeyboardStateGuard keyboardState;
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CAPITAL] = 1;
    ::SetKeyboardState(keys);

    std::unique_ptr<win32::Form1> form;
    int seen = 0;
    std::wstring holderText = L"unread";
    std::int16_t capsState = 1;
    EventProbe probe([&] {
        ++seen;
        holderText = win32::WindowText(form->Holder(1));
        capsState = form->State().capsState;
    });
    FolderHost host(probe);
    win32::Win32SystemKeyboard system;
    form = std::make_unique<win32::Form1>(host, system);
    ASSERT_TRUE(form->Open());

    EXPECT_EQ(seen, 1) << "the event ran inside start-up";
    EXPECT_EQ(holderText, L"");
    EXPECT_EQ(capsState, 0);
    EXPECT_EQ(win32::WindowText(form->Holder(1)), L"\u0104");
    EXPECT_EQ(form->State().capsState, -1);
}

TEST_F(Form1Test, ClosedDuringStartUpTheProgramStillEndsNormally) {
    // Closing as soon as events first run: the rest of start-up is skipped.
    EventProbe probe([&] { ::SendMessageW(form->Hwnd(), WM_CLOSE, 0, 0); });
    FolderHost closingHost(probe);
    form = std::make_unique<win32::Form1>(closingHost, system);
    EXPECT_TRUE(form->Open());
    EXPECT_EQ(form->Hwnd(), nullptr);
}

TEST_F(Form1Test, OuterSizeIsComputedFromTheLayout) {
    ASSERT_EQ(Open().Dpi(), 96) << "this prefix should run at 96 DPI";
    // Wine's default frame is the classic one the layout was drawn in.
    const RECT outer = WindowRect(form->Hwnd());
    EXPECT_EQ(outer.right - outer.left, 502);
    EXPECT_EQ(outer.bottom - outer.top, 713);
    RECT client{};
    ::GetClientRect(form->Hwnd(), &client);
    EXPECT_EQ(client.right, 496);
    EXPECT_EQ(client.bottom, 688);
    // The frame is fixed: no sizing border, no minimise or maximise button.
    const LONG style = ::GetWindowLongW(form->Hwnd(), GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    const RECT pane = ChildRect(form->Text1());
    EXPECT_EQ(pane.left, 8);
    EXPECT_EQ(pane.top, 8);
    EXPECT_EQ(pane.right - pane.left, 481);
    EXPECT_EQ(pane.bottom - pane.top, 393);
}

TEST_F(Form1Test, EveryHolderHoldsExactlyItsLetter) {
    win32::Form1& window = Open();
    for (const SnippetSlot& slot : SnippetSlots()) {
        HWND holder = window.Holder(slot.number);
        ASSERT_NE(holder, nullptr) << slot.number;
        EXPECT_EQ(win32::WindowText(holder), std::wstring(1, slot.letter)) << slot.number;
        EXPECT_FALSE(::IsWindowVisible(holder));
        EXPECT_EQ(::GetDlgItem(window.Hwnd(), kHolderIdBase + slot.number), holder);
    }
}

TEST_F(Form1Test, KeysAreMadeFromTheTableInTheirNormalFaces) {
    win32::Form1& window = Open();
    HWND surface = ::GetDlgItem(window.Hwnd(), kKeySurfaceId);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(::IsWindowVisible(surface));
    for (const KeyEntry& entry : KeyTable()) {
        SCOPED_TRACE(std::string(entry.id));
        EXPECT_EQ(window.Keys().VisibleFaces(entry), FaceSet{KeyFace::Normal});
        EXPECT_EQ(::SendMessageW(surface, kMsgGetVisibleFaces, KeyIndex(entry), 0), FaceSet{KeyFace::Normal}.Bits());
        const RECT rect = window.KeyRect(entry);
        EXPECT_EQ(rect.left, entry.rect.x);
        EXPECT_EQ(rect.top, entry.rect.y);
        EXPECT_EQ(rect.right, entry.rect.Right());
        EXPECT_EQ(rect.bottom, entry.rect.Bottom());
        // The surface covers every key.
        const RECT onSurface = ChildRect(surface);
        RECT inside{};
        EXPECT_TRUE(::IntersectRect(&inside, &rect, &onSurface) && ::EqualRect(&inside, &rect));
    }
}

TEST_F(Form1Test, CapsStateFollowsTheKeyboardStateAtStartUp) {
    const KeyboardStateGuard keyboardState;
    const std::pair<BYTE, std::int16_t> cases[] = {{0x00, 0}, {0x01, -1}, {0x80, -1}};
    for (const auto& [capsByte, expected] : cases) {
        BYTE keys[256] = {};
        ASSERT_TRUE(::GetKeyboardState(keys));
        keys[VK_CAPITAL] = capsByte;
        ASSERT_TRUE(::SetKeyboardState(keys));
        Open();
        EXPECT_EQ(form->State().capsState, expected) << int(capsByte);
        form.reset();
    }
}

TEST_F(Form1Test, FacesAreDrawnAtTheirPlaces) {
    win32::Form1& window = Open();
    const KeyEntry& escape = *FindKey("R1C1");
    // What the window painted, read back from its own surface.
    ScreenPixels shot(window.Hwnd());
    auto pixel = [&](int x, int y) { return shot.At(escape.rect.x + x, escape.rect.y + y); };
    EXPECT_EQ(pixel(0, 0), kNearBlack);
    EXPECT_EQ(pixel(29, 32), kNearBlack);
    EXPECT_EQ(pixel(15, 32), kNearBlack) << "dark lower edge";
    EXPECT_EQ(pixel(1, 1), (Rgb{92, 92, 92})) << "top band";
    EXPECT_EQ(pixel(1, 30), (Rgb{36, 36, 36})) << "bottom band";
    EXPECT_EQ(shot.At(escape.rect.x - 1, escape.rect.y + 10), kWindowBackground) << "left of the key";

    window.Keys().ShowFace(escape, KeyFace::Pressed);
    window.Keys().HideFace(escape, KeyFace::Normal);
    ::UpdateWindow(window.Hwnd());
    shot = ScreenPixels(window.Hwnd());
    EXPECT_EQ(pixel(0, 0), kNearBlack);
    EXPECT_EQ(pixel(1, 0), kPressedFrame);
    EXPECT_EQ(pixel(1, 1), kPressedFill);
}

TEST_F(Form1Test, TabInThePaneLeavesTheFocusThere) {
    win32::Form1& window = Open();
    ASSERT_EQ(::GetFocus(), window.Text1());
    INPUT tab[2] = {};
    tab[0].type = tab[1].type = INPUT_KEYBOARD;
    tab[0].ki.wVk = tab[1].ki.wVk = VK_TAB;
    tab[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(::SendInput(2, tab, sizeof(INPUT)), 2u);
    Pump();
    EXPECT_EQ(::GetFocus(), window.Text1());
    EXPECT_EQ(win32::WindowText(window.Text1()), L"") << "no tab character is typed";

    // The trap itself hands the focus back whenever it gets it.
    ::SetFocus(window.Text4());
    EXPECT_EQ(::GetFocus(), window.Text1());
}

TEST_F(Form1Test, ClickingAKeyLeavesTheFocusInThePane) {
    win32::Form1& window = Open();
    for (const char* id : {"R1C1", "R4C8", "R3C5", "R7C4"}) {
        ClickKey(window, *FindKey(id));
        EXPECT_EQ(::GetFocus(), window.Text1()) << id;
        EXPECT_EQ(::GetCapture(), nullptr) << id;
    }
}

TEST_F(Form1Test, ClosingTheWindowTellsTheProgram) {
    win32::Form1& window = Open();
    ::SendMessageW(window.Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(window.Hwnd(), nullptr);
}

SnippetFolder CopiedSnippets() { return {win32::ProgramFolder(), L"vantrel-snippets"}; }

TEST_F(Form1Test, SnippetFilesAreReadFromTheProgramFolderOnly) {
    const SnippetFolder folder = CopiedSnippets();
    host.folder = folder.Path();
    // The working folder holds the real files; they must not be used instead.
    folder.Write(L"7.rtf", "{\\rtf1\\ansi X}");
    const WorkingFolderGuard workingFolder;
    ::SetCurrentDirectoryW(win32::ProgramFolder().c_str());
    Open();
    EXPECT_EQ(win32::WindowText(form->Holder(7)), L"X");
}

TEST_F(Form1Test, UnusableSnippetFilesAreReportedOnceAfterStartUpFinishes) {
    const SnippetFolder folder = CopiedSnippets();
    host.folder = folder.Path();
    folder.Remove(L"4.rtf");
    folder.Write(L"55.rtf", "plain text, not RTF");
    folder.Write(L"9.rtf", "{\\rtf1\\ansi }");
    Open();

    ASSERT_EQ(host.problems.size(), 1u);
    const std::wstring& message = host.problems.front();
    EXPECT_NE(message.find(folder.File(L"4.rtf") + L" (\u0141): the file is missing."), std::wstring::npos) << message;
    EXPECT_NE(message.find(folder.File(L"55.rtf") + L" (\u0144): the file is not a rich-text (RTF) document."),
              std::wstring::npos);
    EXPECT_NE(message.find(folder.File(L"9.rtf") + L" (\u017B): the file holds no letter."), std::wstring::npos);
    EXPECT_EQ(message.find(L"44.rtf"), std::wstring::npos);

    // Start-up went on to its end, and the other letters are there.
    EXPECT_EQ(win32::WindowText(form->Text1()), L"");
    EXPECT_EQ(win32::WindowText(form->Holder(4)), L"");
    EXPECT_EQ(win32::WindowText(form->Holder(55)), L"");
    EXPECT_EQ(win32::WindowText(form->Holder(44)), L"\u0142");
    EXPECT_EQ(win32::WindowText(form->Holder(5)), L"\u0143");
}

}  // namespace
}  // namespace vantrel::testing
