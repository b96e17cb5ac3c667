// Keyboard.exe as a person runs it: started as its own process, looked at from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <oleacc.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/win32/dpi.h"

#include "common/win32/handles.h"
#include "keyboard/core/key_table.h"
#include "keyboard/core/snippet_slots.h"
#include "keyboard/tests/support/real_input.h"
#include "keyboard/tests/support/snippet_folder.h"
#include "keyboard/win32/control_ids.h"
#include "keyboard/win32/rich_edit.h"
#include "keyboard/win32/user_settings.h"
#include "tools/remote/keyboard_remote.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using remote::LaunchedProgram;

constexpr DWORD kStartTimeoutMs = 30000;

fs::path BuiltProgramFolder() { return fs::path(remote::WindowsPathOf(KEYBOARD_BIN_DIR)); }

// A copy of the built program and its snippet files in a folder of the test's own.
class ProgramCopy : public SnippetFolder {
public:
    ProgramCopy() : SnippetFolder(BuiltProgramFolder(), L"vantrel-e2e") { CopyIn(L"Keyboard.exe"); }
    std::wstring Exe() const { return File(L"Keyboard.exe"); }
};

void CloseAndExpectExit(const LaunchedProgram& program, HWND window) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(kStartTimeoutMs, &exitCode)) << "closing the window ends the program";
    EXPECT_EQ(exitCode, 0u);
}

TEST(KeyboardProgram, StartedFromAnotherFolderItFindsItsSnippetsAndWaitsForInput) {
    LaunchedProgram program((BuiltProgramFolder() / L"Keyboard.exe").wstring(), L"C:\\windows");
    ASSERT_TRUE(program.Started());
    HWND window = remote::WaitUntilReady(program, kStartTimeoutMs);
    ASSERT_NE(window, nullptr) << "the holders never held their letters";

    EXPECT_EQ(remote::TextOf(window), L"Vantrel");
    RECT outer{};
    ::GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, 502);
    EXPECT_EQ(outer.bottom - outer.top, 713);
    EXPECT_EQ(remote::ControlText(window, kText1Id), L"");
    EXPECT_NE(::GetDlgItem(window, kKeySurfaceId), nullptr);
    EXPECT_EQ(remote::WaitForMessageBox(program.Id(), 500), nullptr) << "nothing to report";
    CloseAndExpectExit(program, window);
}

// A screen reader in another process reads the picture keyboard through its accessible object.
TEST(KeyboardProgram, AssistiveToolsInAnotherProgramReadEveryKey) {
    const win32::com_apartment com;
    LaunchedProgram program((BuiltProgramFolder() / L"Keyboard.exe").wstring(), L"C:\\");
    ASSERT_TRUE(program.Started());
    HWND window = remote::WaitUntilReady(program, kStartTimeoutMs);
    ASSERT_NE(window, nullptr);
    HWND surface = ::GetDlgItem(window, kKeySurfaceId);
    ASSERT_NE(surface, nullptr);

    win32::com_ptr<IAccessible> keys;
    ASSERT_EQ(::AccessibleObjectFromWindow(surface, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                           keys.put_void()),
              S_OK);
    LONG count = 0;
    ASSERT_EQ(keys->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 93);
    for (const KeyEntry& key : KeyTable()) {
        VARIANT child;
        ::VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = KeyIndex(key) + 1;
        BSTR name = nullptr;
        ASSERT_EQ(keys->get_accName(child, &name), S_OK) << key.id;
        EXPECT_EQ(std::wstring(name, ::SysStringLen(name)), KeyName(key));
        ::SysFreeString(name);
        VARIANT role;
        ASSERT_EQ(keys->get_accRole(child, &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
        LONG x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(keys->accLocation(&x, &y, &w, &h, child), S_OK);
        POINT topLeft{key.rect.x, key.rect.y};
        ::ClientToScreen(window, &topLeft);
        EXPECT_EQ(x, topLeft.x) << key.id;
        EXPECT_EQ(y, topLeft.y) << key.id;
        EXPECT_EQ(w, key.rect.width) << key.id;
        EXPECT_EQ(h, key.rect.height) << key.id;
    }
    keys.reset();
    CloseAndExpectExit(program, window);
}

TEST(KeyboardProgram, UnusableSnippetFilesAreNamedInOneMessageAndTheKeyboardStillRuns) {
    ProgramCopy copy;
    copy.Remove(L"4.rtf");
    copy.Write(L"66.rtf", "not a rich-text document");
    LaunchedProgram program(copy.Exe(), L"C:\\");
    ASSERT_TRUE(program.Started());

    HWND box = remote::WaitForMessageBox(program.Id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(remote::TextOf(box), L"Vantrel");
    const std::wstring text = remote::MessageBoxText(box);
    EXPECT_NE(text.find(copy.File(L"4.rtf") + L" (\u0141): the file is missing."), std::wstring::npos);
    EXPECT_NE(text.find(copy.File(L"66.rtf") + L" (\u00F3): the file is not a rich-text (RTF) document."),
              std::wstring::npos);
    EXPECT_EQ(text.find(L"\\44.rtf"), std::wstring::npos);

    // The message comes after start-up: the other holders are loaded already.
    HWND window = remote::FindTopLevelWindow(program.Id(), kForm1ClassName);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(remote::ControlText(window, kHolderIdBase + 4), L"");
    EXPECT_EQ(remote::ControlText(window, kHolderIdBase + 44), L"\u0142");
    EXPECT_EQ(remote::ControlText(window, kHolderIdBase + 9), L"\u017B");

    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 100 && ::IsWindow(box); ++i) ::Sleep(20);
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_TRUE(program.Running()) << "the keyboard goes on without the two letters";
    CloseAndExpectExit(program, window);
}

// Clicks the keys of a keyboard program running on its own, as a person's mouse would.
class MouseDriver {
public:
    explicit MouseDriver(HWND window) : window_(window), dpi_(win32::WindowDpi(window)) {}
    ~MouseDriver() {
        if (capsLockLeftOn_) ClickCaps();  // a test that stopped half-way puts Caps Lock back
    }

    void Click(std::string_view id) {
        const POINT centre = KeyCentre(window_, dpi_, *FindKey(id));
        MouseButtonAt(centre, Button::Left, true);
        MouseButtonAt(centre, Button::Left, false);
    }

    // Clicks Caps and waits until the system's Caps Lock has turned, so that the keys clicked
    // next are typed with it.
    bool ClickCaps() {
        const bool before = CapsLockOn();
        Click("R5C1");
        const double deadline = remote::NowMs() + kWaitMs;
        while (remote::NowMs() < deadline) {
            if (CapsLockOn() != before) {
                capsLockLeftOn_ = !capsLockLeftOn_;
                return true;
            }
            ::Sleep(5);
        }
        return false;
    }

    // Clicks a key and waits until the pane holds `expected`.
    bool ClickUntil(std::string_view id, const std::wstring& expected) {
        Click(id);
        const double deadline = remote::NowMs() + kWaitMs;
        while (remote::NowMs() < deadline) {
            if (remote::ControlText(window_, kText1Id) == expected) return true;
            ::Sleep(5);
        }
        return false;
    }

private:
    // A thread with no input of its own sees the system's key state.
    static bool CapsLockOn() { return (::GetKeyState(VK_CAPITAL) & 1) != 0; }

    static constexpr double kWaitMs = 5000;
    HWND window_;
    int dpi_;
    bool capsLockLeftOn_ = false;
};

void EmptyTheClipboard() {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
}

// What another program finds on the clipboard: its text, once that is `expected` and the rich
// text is there as well, or whatever text it holds when the time runs out.
std::wstring WaitForClipboard(const std::wstring& expected, bool& richText, DWORD timeoutMs) {
    static const UINT rtf = ::RegisterClipboardFormatW(L"Rich Text Format");
    std::wstring text;
    const double deadline = remote::NowMs() + timeoutMs;
    do {
        if (::OpenClipboard(nullptr)) {
            if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
                text = static_cast<const wchar_t*>(::GlobalLock(data));
                ::GlobalUnlock(data);
            }
            richText = ::IsClipboardFormatAvailable(rtf) != FALSE;
            ::CloseClipboard();
        }
        if (text == expected && richText) break;
        ::Sleep(20);
    } while (remote::NowMs() < deadline);
    return text;
}

// Both formats as another program pastes them now: the text, and the rich text's bytes.
struct ClipboardNow {
    std::wstring text;
    std::string richText;
};
ClipboardNow ReadClipboard() {
    static const UINT rtf = ::RegisterClipboardFormatW(L"Rich Text Format");
    ClipboardNow now;
    if (!::OpenClipboard(nullptr)) return now;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) now.text = chars;
        ::GlobalUnlock(data);
    }
    if (HANDLE data = ::GetClipboardData(rtf)) {
        if (const auto* bytes = static_cast<const char*>(::GlobalLock(data)))
            now.richText.assign(bytes, strnlen(bytes, ::GlobalSize(data)));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return now;
}

// What a rich-text control shows once `rtf` is pasted into it.
std::wstring PlainTextOfRtf(const std::string& rtf) {
    const auto& library = win32::RichEditLibrary::Get();
    win32::unique_hwnd pane(::CreateWindowExW(0, library.ClassName(), L"", ES_MULTILINE, 0, 0, 200, 100, nullptr,
                                              nullptr, ::GetModuleHandleW(nullptr), nullptr));
    if (!pane) return L"(no rich-text control)";
    win32::ReplaceSelectionWithRtf(pane.get(), rtf);
    std::wstring text = win32::WindowText(pane.get());
    // A pasted document ends its last paragraph, which the copied text did not.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
    return text;
}

TEST(KeyboardProgram, APersonWritesPolishWithMouseClicksAndCopiesItForAnotherProgram) {
    LaunchedProgram program((BuiltProgramFolder() / L"Keyboard.exe").wstring(), L"C:\\");
    ASSERT_TRUE(program.Started());
    HWND window = remote::WaitUntilReady(program, kStartTimeoutMs);
    ASSERT_NE(window, nullptr);
    ::SetForegroundWindow(window);

    // "Zażółć gęślą jaźń": Caps for the capital, the letters, the Polish row and the space bar.
    struct Step {
        const char* key;
        const wchar_t* adds;
    };
    const Step steps[] = {{"R5C1", L""},       {"R6C2", L"Z"},       {"R5C1", L""},       {"R5C2", L"a"},
                          {"R3C10", L"\u017C"}, {"R3C7", L"\u00F3"}, {"R3C5", L"\u0142"}, {"R3C3", L"\u0107"},
                          {"R7C4", L" "},       {"R5C6", L"g"},       {"R3C4", L"\u0119"}, {"R3C8", L"\u015B"},
                          {"R5C10", L"l"},      {"R3C2", L"\u0105"}, {"R7C4", L" "},       {"R5C8", L"j"},
                          {"R5C2", L"a"},       {"R3C9", L"\u017A"}, {"R3C6", L"\u0144"}};
    MouseDriver mouse(window);
    // A space typed and taken back: the window has finished starting (which empties the pane)
    // once both have shown.
    ASSERT_TRUE(mouse.ClickUntil("R7C4", L" "));
    ASSERT_TRUE(mouse.ClickUntil("R3C14", L""));
    std::wstring written;
    for (const Step& step : steps) {
        written += step.adds;
        if (std::string_view(step.key) == "R5C1") {
            ASSERT_TRUE(mouse.ClickCaps()) << "Caps did not turn Caps Lock";
            continue;
        }
        ASSERT_TRUE(mouse.ClickUntil(step.key, written))
            << step.key << " left the pane holding " << ::testing::PrintToString(remote::ControlText(window, kText1Id));
    }
    ASSERT_EQ(written, L"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144");

    EmptyTheClipboard();
    mouse.Click("R3C1");
    bool richText = false;
    EXPECT_EQ(WaitForClipboard(written, richText, 10000), written);
    EXPECT_TRUE(richText) << "the text is on the clipboard as rich text too";
    CloseAndExpectExit(program, window);

    // The person closes the keyboard and pastes elsewhere: the copy has outlived the keyboard.
    const ClipboardNow pasted = ReadClipboard();
    EXPECT_EQ(pasted.text, written);
    EXPECT_EQ(PlainTextOfRtf(pasted.richText), written) << pasted.richText;
}

// The person's choice of as-you-type, as it stood before a test changed it.
class AsYouTypeSettingGuard {
public:
    AsYouTypeSettingGuard() : before_(win32::LoadAsYouType()) {}
    ~AsYouTypeSettingGuard() { win32::SaveAsYouType(before_); }
    AsYouTypeSettingGuard(const AsYouTypeSettingGuard&) = delete;
    AsYouTypeSettingGuard& operator=(const AsYouTypeSettingGuard&) = delete;

private:
    bool before_;
};

// Waits until the pane holds `expected`; the pane's text either way.
std::wstring WaitForPane(HWND window, const std::wstring& expected, DWORD timeoutMs = 10000) {
    std::wstring text;
    const double deadline = remote::NowMs() + timeoutMs;
    do {
        text = remote::ControlText(window, kText1Id);
        if (text == expected) break;
        ::Sleep(10);
    } while (remote::NowMs() < deadline);
    return text;
}

void ClickAt(POINT at, Button button) {
    MouseButtonAt(at, button, true);
    MouseButtonAt(at, button, false);
}

// As you type with the lexicon that ships beside the program: switched on from the pane's menu
// and typed on the real keyboard, each word changed as it ends and taken back by one Backspace.
TEST(KeyboardProgram, AsYouTypeRestoresWordsAsTheyAreTypedAndBackspaceTakesAChangeBack) {
    ASSERT_TRUE(fs::exists(BuiltProgramFolder() / L"polish.lexicon"));
    AsYouTypeSettingGuard setting;
    ASSERT_EQ(win32::SaveAsYouType(false), 0u);
    LaunchedProgram program((BuiltProgramFolder() / L"Keyboard.exe").wstring(), L"C:\\");
    ASSERT_TRUE(program.Started());
    HWND window = remote::WaitUntilReady(program, kStartTimeoutMs);
    ASSERT_NE(window, nullptr);
    ::SetForegroundWindow(window);

    // The caret into the pane, then the pane's menu and its item "Polish letters as you type".
    RECT paneRect{};
    ::GetWindowRect(::GetDlgItem(window, kText1Id), &paneRect);
    const POINT inPane{(paneRect.left + paneRect.right) / 2, (paneRect.top + paneRect.bottom) / 2};
    ClickAt(inPane, Button::Left);
    ClickAt(inPane, Button::Right);
    const double deadline = remote::NowMs() + 10000;
    HWND menu = nullptr;
    while (remote::NowMs() < deadline) {
        menu = ::FindWindowW(L"#32768", nullptr);
        if (menu != nullptr && ::IsWindowVisible(menu)) break;
        ::Sleep(10);
    }
    ASSERT_TRUE(menu != nullptr && ::IsWindowVisible(menu)) << "the pane's menu did not open";
    ASSERT_TRUE(KeyboardKey('Y', true) && KeyboardKey('Y', false));
    const double savedBy = remote::NowMs() + 10000;
    while (!win32::LoadAsYouType() && remote::NowMs() < savedBy) ::Sleep(10);
    ASSERT_TRUE(win32::LoadAsYouType()) << "the choice was not kept";

    struct Phrase {
        const wchar_t* typed;
        const wchar_t* restored;
        const wchar_t* afterBackspace;  // the last change taken back
    };
    const Phrase phrases[] = {
        // A sentence's first words.
        {L"Zrobilem zdjecie ", L"Zrobi\u0142em zdj\u0119cie ", L"Zrobi\u0142em zdjecie "},
        // A word after a preposition.
        {L"przed sadem ", L"przed s\u0105dem ", L"przed sadem "},
        // A word at a sentence's end.
        {L"To jest zolw.", L"To jest \u017C\u00F3\u0142w.", L"To jest zolw."},
    };
    std::wstring before;
    for (const Phrase& phrase : phrases) {
        for (const wchar_t* c = phrase.typed; *c != L'\0'; ++c) {
            ASSERT_TRUE(TypeCharacter(*c));
            ::Sleep(20);
        }
        EXPECT_EQ(WaitForPane(window, before + phrase.restored), before + phrase.restored) << phrase.typed;
        ASSERT_TRUE(KeyboardKey(VK_BACK, true) && KeyboardKey(VK_BACK, false));
        EXPECT_EQ(WaitForPane(window, before + phrase.afterBackspace), before + phrase.afterBackspace)
            << "Backspace after " << ::testing::PrintToString(std::wstring(phrase.typed));
        before = remote::ControlText(window, kText1Id);
    }
    CloseAndExpectExit(program, window);
}

}  // namespace
}  // namespace vantrel::testing
